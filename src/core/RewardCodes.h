#pragma once

#include <cstdint>
#include <iterator>

#include "core/Services.h"

namespace grovanta {

// What a watched video pays; each has one reward code, in the table below.
enum class RewardPrize {
    BluePotion,
    RedPotion,
    AutoItem,
    BoxStackerPlay,
    RouletteSpin,
    OfflineTripled,
    LevelUpDoubled,
    DailyDoubled,
    AchievementRow,
    DrawnTreeUp,
    SlidingTileItem,
    GiftBoxBundle,
};

// One reward code: the number a feature asks the ad controller for, what it
// pays, the name tools are told (AdManager.RewardTargetName) and the service
// that pays it when the video's reward is dispatched. The reward panel's
// codes have no service: the ad controller shows its panel and pays when the
// panel closes.
struct RewardCode {
    int32_t code;
    RewardPrize prize;
    const char* name;
    void (*pay)(SceneServices&);
};

// Every reward code of the game, in code order: the one place a code is written.
inline constexpr RewardCode kRewardCodes[] = {
    {1, RewardPrize::BluePotion, "AdManager: blue potion panel", nullptr},
    {2, RewardPrize::RedPotion, "AdManager: red potion panel", nullptr},
    {3, RewardPrize::AutoItem, "AdManager: auto item panel", nullptr},
    {4, RewardPrize::BoxStackerPlay, "AdManager: minigame panel", nullptr},
    {5, RewardPrize::RouletteSpin, "RouleTimer_Ctrl.AdsVideoing",
     [](SceneServices& s) { s.roulette->AdsVideoing(); }},
    {6, RewardPrize::OfflineTripled, "OfflineTimerCtrl.AdsRewardPanel_On",
     [](SceneServices& s) { s.offlineReward->AdsRewardPanel_On(); }},
    {7, RewardPrize::LevelUpDoubled, "MyLevelCtrl.Reward_LvupPopup",
     [](SceneServices& s) { s.playerLevel->Reward_LvupPopup(); }},
    {8, RewardPrize::DailyDoubled, "DailyRewardCtrl.RewardBtn_On",
     [](SceneServices& s) { s.dailyReward->AdsReward(); }},
    {9, RewardPrize::AchievementRow, "AchieMyLevelCtrl.AdsRewardOn",
     [](SceneServices& s) { s.achievements->AdsRewardOn(); }},
    {10, RewardPrize::DrawnTreeUp, "RandomCaseCtrl.TreeLv2_UP",
     [](SceneServices& s) { s.randomDraw->TreeLv2_UP(); }},
    {11, RewardPrize::SlidingTileItem, "RB_GameManager.ItemUsePanel_Reward",
     [](SceneServices& s) { s.slidingTile->ItemUsePanel_Reward(); }},
    {12, RewardPrize::GiftBoxBundle, "GiftboxLoad_Ctrl.giftbox_AdsComplete",
     [](SceneServices& s) { s.giftBox->giftbox_AdsComplete(); }},
};

inline constexpr int32_t kFirstRewardCode = kRewardCodes[0].code;
inline constexpr int32_t kLastRewardCode = kRewardCodes[std::size(kRewardCodes) - 1].code;

// The code that pays `prize`; what an asker names its video by.
constexpr int32_t RewardCodeOf(RewardPrize prize) {
    for (const RewardCode& row : kRewardCodes)
        if (row.prize == prize) return row.code;
    return 0;
}

// The row of `code`; null for a number that is no reward code.
constexpr const RewardCode* FindRewardCode(int32_t code) {
    for (const RewardCode& row : kRewardCodes)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace grovanta
