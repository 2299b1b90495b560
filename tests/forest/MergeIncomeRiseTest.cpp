// The "+N/s" that rises from a merge which raised the leaves per second.
#include <gtest/gtest.h>

#include <string>

#include "forest/BoardTestSupport.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::Drag;
using boardtest::SavedBoard;
using boardtest::Settle;

std::string Rise(int k) { return "MergeIncomeRise.labels[" + std::to_string(k) + "]"; }

// Two level-3 trees (63/s each) become one level-4 tree (156/s): +30/s.
TEST(MergeIncomeRise, AMergeThatRaisesTheIncomeShowsTheRiseUntilItsSecondsAreOver) {
    Harness game(SavedBoard("3.3.3,6.2.3,5.5.1", 3));
    Settle(game);
    EXPECT_EQ(game.Call("DataController.GetGoldPerSec"), "136");
    EXPECT_EQ(game.Get("MergeIncomeRise.last"), "null");
    Drag(game, {3, 3}, {6, 2});
    EXPECT_EQ(game.Call("DataController.GetGoldPerSec"), "166");
    EXPECT_EQ(game.Shown("MergeIncomeRise.last"), "shown");
    EXPECT_EQ(game.Get("MergeIncomeRise.last"), "+30/s");
    game.Wait(1.0);
    EXPECT_EQ(game.Shown("MergeIncomeRise.last"), "shown") << "still rising";
    game.Wait(0.3);
    EXPECT_EQ(game.Shown("MergeIncomeRise.last"), "hidden");
}

// The rise is written in the game's letters: two level-30 trees (3.47e12/s
// each) become one of 8.67e12/s, +1.73e12.
TEST(MergeIncomeRise, TheRiseIsWrittenWithTheLetterSuffix) {
    Harness game(SavedBoard("3.3.30,6.2.30", 2));
    Settle(game);
    Drag(game, {3, 3}, {6, 2});
    EXPECT_EQ(game.Get("MergeIncomeRise.last"), "+1.73D/s");
}

// Merges close together each rise on a label of their own.
TEST(MergeIncomeRise, MergesCloseTogetherEachGetTheirOwnLabel) {
    Harness game(SavedBoard("3.3.1,6.2.1,1.1.2,8.8.2", 4));
    Settle(game);
    Drag(game, {3, 3}, {6, 2});
    Drag(game, {1, 1}, {8, 8});
    EXPECT_EQ(game.Shown(Rise(0)), "shown");
    EXPECT_EQ(game.Get(Rise(0)), "+5/s");
    EXPECT_EQ(game.Shown(Rise(1)), "shown");
    EXPECT_EQ(game.Get(Rise(1)), "+13/s");
    EXPECT_EQ(game.Shown(Rise(2)), "hidden");
}

struct NoRise {
    const char* name;
    const char* board;
    const char* rowIncome;  // the level-4 row's income per tree, "" to leave it
    const char* incomeAfter;
};

class MergeIncomeNoRise : public testing::TestWithParam<NoRise> {};

// A drop that merges nothing, and a merge into a row that pays less than the
// two trees it took, show no label.
TEST_P(MergeIncomeNoRise, ShowsNothing) {
    const NoRise& c = GetParam();
    Harness game(SavedBoard(c.board, 3));
    Settle(game);
    if (*c.rowIncome) game.Set("ItemButton[3].goldPerSec", c.rowIncome);
    game.Frames(1);
    Drag(game, {3, 3}, {6, 2});
    game.Frames(5);
    EXPECT_EQ(game.Call("DataController.GetGoldPerSec"), c.incomeAfter);
    EXPECT_EQ(game.Get("MergeIncomeRise.last"), "null");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(game.Shown(Rise(k)), "hidden") << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeIncomeNoRise,
                         testing::Values(NoRise{"RefusedDrop", "3.3.3,6.2.2,5.5.4", "", "244"},
                                         NoRise{"MergeThatLowersTheIncome", "3.3.3,6.2.3,5.5.4", "1", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grovanta
