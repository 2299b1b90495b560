#pragma once

#include <cstdint>
#include <functional>

namespace grovanta {

// Calls from the tree list, the upgrades and the potions into subsystems
// that are written later. Each stays empty until its owner sets it from its
// own source file (a static initialiser there); an empty hook does nothing,
// so the economy runs on its own before they exist.
struct EconomyHooks {
    // Achievement counter `counter` (0..8) += amount (AchievementCtrl.CurrentPlus_N).
    std::function<void(int32_t counter, int32_t amount)> countAchievement;
    // Asks the ad controller for a rewarded video that grants `rewardCode`
    // (1..12). False when there is no ad controller to ask.
    std::function<bool(int32_t rewardCode)> requestRewardedVideo;
    // Tree level 7 reached for the first time: the gift box starts.
    std::function<void()> startGiftBox;
    // Tree level 8 reached for the first time: the random draw's hint finger.
    std::function<void()> showDrawHintFinger;

    static EconomyHooks& Get();
    static void CountAchievement(int32_t counter, int32_t amount = 1);
    static bool RequestRewardedVideo(int32_t rewardCode);
};

}  // namespace grovanta
