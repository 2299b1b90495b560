/*
 * Reads a score from the preferences and repairs a bad one in place, so a read can also write.
 */
#include "minigames/boxstacker/StoredScore.h"

#include <limits>

#include "platform/Log.h"

namespace grovanta {

int32_t ReadStoredScore(platform::PreferenceStore& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) return 0;
    constexpr int32_t kNotANumber = std::numeric_limits<int32_t>::min();
    // The fallback is itself negative, so an unreadable value falls through to the repair below.
    const int32_t value = prefs.GetInt(key, kNotANumber);
    if (value >= 0) return value;
    if (value == kNotANumber)
        platform::LogLine("\"" + key + "\" holds no whole number; it reads as 0");
    else
        platform::LogLine("\"" + key + "\" holds " + std::to_string(value) + ", below 0; it reads as 0");
    prefs.SetInt(key, 0);
    return 0;
}

}  // namespace grovanta
