#pragma once

#include <array>
#include <string>

namespace grovanta {

// The three leaderboards' identifiers at the game-services console, 18
// characters each. Each is a setting of the same name; the defaults are the
// game's own boards.
struct GameServicesIds {
    static constexpr const char* kTotalLevelSetting = "leaderboard_total_level__lv1_tree_planting";
    static constexpr const char* kBestTreeLevelSetting = "leaderboard_best_tree_level";
    static constexpr const char* kBoxGameBestSetting = "leaderboard_boxgame_best_score";

    // The player level.
    static std::string leaderboard_total_level__lv1_tree_planting();
    // The best tree level.
    static std::string leaderboard_best_tree_level();
    // The box stacker's best score.
    static std::string leaderboard_boxgame_best_score();

    // The three, in the order they are posted and listed.
    static std::array<std::string, 3> All();
};

}  // namespace grovanta
