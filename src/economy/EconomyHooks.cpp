/*
 * Holds the one shared set of hooks, built on first use, so static initialisers in other source
 * files can fill it in any order.
 */
#include "economy/EconomyHooks.h"

namespace grovanta {

EconomyHooks& EconomyHooks::Get() {
    static EconomyHooks hooks;
    return hooks;
}

void EconomyHooks::CountAchievement(int32_t counter, int32_t amount) {
    if (auto& count = Get().countAchievement) count(counter, amount);
}

bool EconomyHooks::RequestRewardedVideo(int32_t rewardCode) {
    auto& request = Get().requestRewardedVideo;
    return request && request(rewardCode);
}

}  // namespace grovanta
