#pragma once

#include <cstdint>
#include <string>

#include "platform/PreferenceStore.h"

namespace grovanta {

// A stored score or diamond count. One that is negative, or not a number at
// all (a key of another type), reads as 0: it is set back to 0, with one line
// in the log naming the key, so it is said once and never paid.
int32_t ReadStoredScore(platform::PreferenceStore& prefs, const std::string& key);

}  // namespace grovanta
