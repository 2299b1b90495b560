#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/PreferenceStore.h"

namespace grovanta::stats {

// The statistics panel's own counters, kept in the store beside the rest of
// the game. Each is written by the action it counts, inside that action's
// commit, so a kill keeps both or neither.
inline constexpr const char* kPlaySeconds = "Stat_PlaySeconds";
inline constexpr const char* kTreesPlanted = "Stat_TreesPlanted";
inline constexpr const char* kMerges = "Stat_Merges";
inline constexpr const char* kVideosWatched = "Stat_VideosWatched";
inline constexpr const char* kDailyDays = "Stat_DailyDays";
// A big number as decimal text, like gold (DataController::EarnGold).
inline constexpr const char* kLeavesEarned = "Stat_LeavesEarned";

// Adds `amount` to a counter; it stops at the largest count the store keeps
// instead of wrapping, and a damaged negative count starts again from 0.
inline void Count(platform::PreferenceStore& prefs, const std::string& key, int32_t amount = 1) {
    if (amount <= 0) return;
    const int64_t was = std::max<int64_t>(0, prefs.GetInt(key, 0));
    const int64_t now = std::min<int64_t>(was + amount, std::numeric_limits<int32_t>::max());
    prefs.SetInt(key, static_cast<int32_t>(now));
}

}  // namespace grovanta::stats
