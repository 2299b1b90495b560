/*
 * Drives a whole game through the harness and checks how a tree gets its picture, its leaf delay,
 * its merges and its top level. The tests start from a saved board whose entries read x.y.level,
 * let the game run for some frames or seconds, then read fields and visibility by name. Merges
 * come from dragging one tile onto another, and the saved list tells what is left on the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forest/BoardTestSupport.h"
#include "forest/TreeInfo.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::Drag;
using boardtest::SavedBoard;
using boardtest::SavedList;
using boardtest::Settle;

// Each tree's leaves wait a random 0.1 to 3 seconds before they first show, both ends possible.
constexpr float kShortestLeafDelay = 0.1f, kLongestLeafDelay = 3.0f;

TEST(TreeInfo, SetUpLoadsThePictureOfTheNumberAndType) {
    Harness game(SavedBoard("3.3.17,4.4.18,5.5.104", 3));
    game.Frames(1);
    EXPECT_EQ(game.Get("TreeInfo[0].TreeSprite"), "Tree/Tree_17");
    EXPECT_EQ(game.Get("TreeInfo[1].TreeSprite"), "Tree/Tree_18");
    EXPECT_EQ(game.Get("TreeInfo[2].TreeSprite"), "Special/Special_104");
    EXPECT_EQ(game.Shown("TreeInfo[0].MyObj/0"), "hidden") << "no level-up burst at start";
    for (int k = 0; k < 3; ++k) {
        float delay = std::stof(game.Get("TreeInfo[" + std::to_string(k) + "].ranValue"));
        EXPECT_GE(delay, kShortestLeafDelay);
        EXPECT_LE(delay, kLongestLeafDelay);
    }
}

TEST(TreeInfo, LeafDelaysSpreadOverTheirWholeRange) {
    std::string board;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (!board.empty()) board += ',';
            board += std::to_string(x) + "." + std::to_string(y) + ".1";
        }
    }
    Harness game(SavedBoard(board, 100));
    game.Frames(1);
    // Each bound starts at the opposite end of the range, so the first delay read replaces both.
    float shortest = kLongestLeafDelay, longest = kShortestLeafDelay;
    for (int k = 0; k < 100; ++k) {
        const float delay = std::stof(game.Get("TreeInfo[" + std::to_string(k) + "].ranValue"));
        EXPECT_GE(delay, kShortestLeafDelay) << k;
        EXPECT_LE(delay, kLongestLeafDelay) << k;
        shortest = std::min(shortest, delay);
        longest = std::max(longest, delay);
    }
    // A hundred draws leave no gap of a tenth of the range at either end.
    EXPECT_LT(shortest, kShortestLeafDelay + 0.29f);
    // A tenth of the 2.9-second range is 0.29. With independent, even draws the chance that all
    // hundred miss one such end is 0.9 to the power 100, about 3 in 100,000.
    EXPECT_GT(longest, kLongestLeafDelay - 0.29f);
}

TEST(TreeInfo, LeavesAppearAfterEachTreesOwnDelay) {
    Harness game(SavedBoard("3.3.1,4.4.1,5.5.1", 3));
    game.Frames(1);
    for (int k = 0; k < 3; ++k) {
        std::string tree = "TreeInfo[" + std::to_string(k) + "]";
        float delay = std::stof(game.Get(tree + ".ranValue"));
        // A fresh start for each tree, since waiting out one delay may already pass the moment of
        // a shorter one. This works only if the probe draws the same delays as the first game.
        Harness probe(SavedBoard("3.3.1,4.4.1,5.5.1", 3));
        probe.Frames(1);
        // The two looks lie 0.05 seconds before and after the delay, so a delay of 1.20 is checked
        // at 1.15 and 1.25.
        probe.Wait(delay - 0.05);
        EXPECT_EQ(probe.Shown(tree + ".LeafAni"), "hidden") << k;
        probe.Wait(0.1);
        EXPECT_EQ(probe.Shown(tree + ".LeafAni"), "shown") << k;
    }
}

TEST(TreeInfo, AMergePopsTheSurvivorAndTheBurstGoesAgain) {
    Harness game(SavedBoard("3.3.2,5.3.2", 2));
    Settle(game);
    Drag(game, {3, 3}, {5, 3});
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "3");
    EXPECT_EQ(game.Shown("TreeInfo[0].MyObj/0"), "shown");
    game.Wait(0.7);
    EXPECT_EQ(game.Shown("TreeInfo[0].MyObj/0"), "hidden");
    EXPECT_EQ(SavedList(game), "5.3.3");
}

TEST(TreeInfo, WhileTheBoardIsOffScreenMergesHappenWithoutAnimation) {
    Harness game(SavedBoard("3.3.2,5.3.2", 2));
    Settle(game);
    // The sliding-tile board closes itself a second after the start and so
    // brings the forest back on screen; the board is taken off screen after that.
    game.Wait(0.5);
    game.Set("DataController.Optimizebool", "true");
    game.Call("TileSavePosition.AllTreeLeafAni_OnOff");
    Drag(game, {3, 3}, {5, 3});
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "3");
    EXPECT_EQ(game.Shown("TreeInfo[0].MyObj/0"), "hidden");
    // Longer than the longest delay of 3.0, so leaves still hidden now are not merely waiting
    // their turn.
    game.Wait(3.2);
    EXPECT_EQ(game.Shown("TreeInfo[0].LeafAni"), "hidden");
}

TEST(TreeInfo, TwoTreesAtTheTopLevelNeverMerge) {
    Harness game(SavedBoard("3.3.60,5.3.60", 2));
    Settle(game);
    Drag(game, {3, 3}, {5, 3});
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "60");
    EXPECT_EQ(game.Get("TreeInfo[1].TreeNum"), "60");
    // Both entries keep their tiles, so the dragged tree is saved where it started.
    EXPECT_EQ(SavedList(game), "3.3.60,5.3.60");
}

}  // namespace
}  // namespace grovanta
