/*
 * Each board's identifier is looked up in the settings under that board's own key, with a built-in
 * id as the default, and the list of three is built through the same lookups.
 */
#include "services/GameServicesIds.h"

#include "platform/Settings.h"

namespace grovanta {

std::string GameServicesIds::leaderboard_total_level__lv1_tree_planting() {
    return platform::Settings::Get(kTotalLevelSetting, "GRVLB0000000000001");
}

std::string GameServicesIds::leaderboard_best_tree_level() {
    return platform::Settings::Get(kBestTreeLevelSetting, "GRVLB0000000000002");
}

std::string GameServicesIds::leaderboard_boxgame_best_score() {
    return platform::Settings::Get(kBoxGameBestSetting, "GRVLB0000000000003");
}

std::array<std::string, 3> GameServicesIds::All() {
    return {leaderboard_total_level__lv1_tree_planting(), leaderboard_best_tree_level(),
            leaderboard_boxgame_best_score()};
}

}  // namespace grovanta
