#pragma once

#include "platform/DateTime.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {

// A store whose refill intervals began in an earlier run, at the harness's
// moment unless told otherwise: the counters it holds are that run's, not a
// first start's, so the timers fill nothing and take nothing away.
inline void KeyTimersStarted(platform::PreferenceStore& p,
                             const platform::DateTime& when = Harness::Options{}.now) {
    for (const char* key : {"KEYTimerStr", "AutoKEYTimerStr", "BoxGameKEYTimerStr"})
        p.SetString(key, when.ToText());
}

}  // namespace grovanta
