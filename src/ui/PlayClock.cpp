/*
 * Adds to the stored play seconds after each second waited, in an endless routine that Start
 * launches.
 */
#include "ui/PlayClock.h"

#include "core/Statistics.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void PlayClock::Start() { StartRoutine(Count()); }

platform::Routine PlayClock::Count() {
    while (true) {
        co_await platform::Seconds(1);
        stats::Count(GetEngine().Prefs(), stats::kPlaySeconds);
    }
}

GROVANTA_REGISTER(PlayClock) {}

}  // namespace grovanta
