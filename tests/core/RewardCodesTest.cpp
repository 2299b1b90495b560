#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/RewardCodes.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The codes run 1..12 without a gap, each prize has one, and the reward
// panel's prizes (the item prompt's four offers) are the ones no service pays.
TEST(RewardCodes, EachPrizeHasOneCodeAndOneWayToBePaid) {
    std::set<RewardPrize> prizes;
    int32_t expected = kFirstRewardCode;
    for (const RewardCode& row : kRewardCodes) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.code, expected++);
        EXPECT_TRUE(prizes.insert(row.prize).second);
        EXPECT_EQ(RewardCodeOf(row.prize), row.code);
        EXPECT_EQ(FindRewardCode(row.code), &row);
        const bool panel = row.prize == RewardPrize::BluePotion || row.prize == RewardPrize::RedPotion ||
                           row.prize == RewardPrize::AutoItem || row.prize == RewardPrize::BoxStackerPlay;
        EXPECT_EQ(row.pay == nullptr, panel);
    }
    EXPECT_EQ(kLastRewardCode, 12);
    EXPECT_EQ(FindRewardCode(0), nullptr);
    EXPECT_EQ(FindRewardCode(13), nullptr);
}

// Tools read the table's names through the ad controller.
TEST(RewardCodes, TheAdControllerNamesWhatEachCodePays) {
    Harness game;
    game.Frames(1);
    for (const RewardCode& row : kRewardCodes)
        EXPECT_EQ(game.Call("AdManager.RewardTargetName", std::to_string(row.code)), row.name);
    EXPECT_EQ(game.Call("AdManager.RewardTargetName", "13"), "");
}

}  // namespace
}  // namespace grovanta
