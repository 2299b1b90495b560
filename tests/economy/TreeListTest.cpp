/*
 * Hands made-up boards to the recount of a running game and checks what the tree rows, the
 * new-level popup, the gold balance and the preference store then say. Boards go in as text
 * through Recount, and answers come back as strings, so they are compared as text or parsed with
 * std::stol. Flags and popup are read straight after a recount, while the row labels are read
 * after one more frame. The payment tests measure gold as a difference between two moments, so the
 * starting balance plays no part.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Rows count from 0 and levels from 1, so Row(2, "TreeCountText") gives
// "ItemButton[2].TreeCountText", the row of level 3.
std::string Row(int i, const std::string& field) { return "ItemButton[" + std::to_string(i) + "]." + field; }

// The board as the recount hands it over: entry k = trees of level k.
std::string Counts(std::initializer_list<int> perLevel) {
    std::string words;
    for (int n : perLevel) {
        // The space goes in front of each number except the first, when words is still empty. {0,
        // 1, 1} becomes "0 1 1", with no space at either end.
        if (!words.empty()) words += ' ';
        words += std::to_string(n);
    }
    return words;
}

// The counts replace the board's earlier ones and are not added to them: after {0, 1, 0, 1, 0, 1}
// the total is 3, although the start already counted one tree. Entry 0 belongs to no level, which
// is why these lists begin with 0. The reply is "ok" when the command went through.
std::string Recount(Harness& game, std::initializer_list<int> perLevel) {
    return game.Command("call DataController.ItemButtonsCount " + Counts(perLevel));
}

// A fresh install has one level-1 tree on the board: the start's recount
// unlocks row 0 with its popup, and every other row is locked and empty.
TEST(TreeList, FreshGameUnlocksTheSeedlingRowAndShowsTheOtherRowsLocked) {
    Harness game;
    game.Frames(1);
    // rfind with position 0 can match only at the very start, so a result of 0 means the reply
    // begins with "error:". With the loop below reading rows 0 to 59, this pins the number of
    // rows.
    EXPECT_EQ(game.Get("ItemButton[60].level").rfind("error:", 0), 0u) << "exactly 60 rows";
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(game.Get(Row(i, "level")), std::to_string(i + 1));
        EXPECT_EQ(game.Get(Row(i, "LevelText")), "Lv " + std::to_string(i + 1));
        // Row 0 is already unlocked by the starting tree, so its state is checked after the loop.
        if (i == 0) continue;
        EXPECT_EQ(game.Get(Row(i, "GoldPerSecText")), "0/s") << i;
        EXPECT_EQ(game.Get(Row(i, "TreeCountText")), "x0") << i;
        EXPECT_EQ(game.Shown(Row(i, "itemBuyLcok")), "shown") << i;
        EXPECT_EQ(game.Get(Row(i, "isPurchased")), "false") << i;
    }
    EXPECT_EQ(game.Get(Row(0, "isPurchased")), "true");
    EXPECT_EQ(game.Shown(Row(0, "itemBuyLcok")), "hidden");
    EXPECT_EQ(game.Get(Row(0, "TreeCountText")), "x1");
    EXPECT_EQ(game.Get(Row(0, "GoldPerSecText")), "10/s");
    EXPECT_EQ(game.Shown("DataController.popupAni"), "shown");
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 1");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "1");
    EXPECT_EQ(game.Get("DataController.HighTreeText"), "HighTree: Lv1");
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "1");
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "10");
    EXPECT_EQ(game.Command("pref get Seedling_isPurchased"), "1");
}

TEST(TreeList, TheFirstTreeOfANewLevelUnlocksItsRowWithThePopup) {
    Harness game;
    // The popup of the starting tree must be gone first; otherwise "shown" after the recount would
    // prove nothing.
    game.Wait(3);
    EXPECT_EQ(game.Shown("DataController.popupAni"), "hidden") << "the popup goes away by itself";
    EXPECT_EQ(Recount(game, {0, 1, 1}), "ok");
    EXPECT_EQ(game.Get(Row(1, "isPurchased")), "true");
    EXPECT_EQ(game.Shown("DataController.popupAni"), "shown");
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 2");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "2");
    EXPECT_EQ(game.Command("pref get Sprout_isPurchased"), "1");
    game.Frames(1);
    EXPECT_EQ(game.Shown(Row(1, "itemBuyLcok")), "hidden");
    EXPECT_EQ(game.Get(Row(1, "TreeCountText")), "x1");
    EXPECT_EQ(game.Get(Row(1, "GoldPerSecText")), "25/s");
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "2");

    // A level already seen brings no new popup.
    game.Wait(3);
    // One more level-1 tree changes a count but brings no level that was not there before.
    Recount(game, {0, 2, 1});
    EXPECT_EQ(game.Shown("DataController.popupAni"), "hidden");
}

TEST(TreeList, OneRecountThatReachesSeveralLevelsLeavesTheLastPopupUp) {
    Harness game;
    game.Frames(1);
    // Levels 1, 3 and 5 have a tree. Level 1 was unlocked at the start, so 3 and 5 are new in this
    // call and the popup text ends at 5. Levels 2 and 4 were jumped over, and their rows, 1 and 3,
    // stay locked.
    Recount(game, {0, 1, 0, 1, 0, 1});
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 5");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "5");
    EXPECT_EQ(game.Get("DataController.HighTreeText"), "HighTree: Lv5");
    for (int i : {0, 2, 4}) EXPECT_EQ(game.Get(Row(i, "isPurchased")), "true") << i;
    for (int i : {1, 3, 5}) EXPECT_EQ(game.Get(Row(i, "isPurchased")), "false") << i;
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "3");
}

TEST(TreeList, ReachingLevelSixOpensTheMinigameEntryOnce) {
    Harness game;
    game.Frames(1);
    // Level 5 is the last one that must leave the entry closed; the next recount adds level 6 and
    // flips the value to 1.
    Recount(game, {0, 0, 0, 0, 0, 1});
    EXPECT_EQ(game.Get("DataController.RB_SlideIcon"), "0");
    Recount(game, {0, 0, 0, 0, 0, 1, 1});
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "6");
    EXPECT_EQ(game.Get("DataController.RB_SlideIcon"), "1");
    // Levels 7 and 8 start controllers of their own; without them in the scene nothing else happens.
    Recount(game, {0, 0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "8");
}

TEST(TreeList, TheNewLevelPopupLeavesThePointerToThePlay) {
    Harness game;
    game.Frames(1);
    // With the popup hidden the loop below would pass without testing anything, so the test stops
    // here in that case.
    ASSERT_EQ(game.Shown("DataController.popupAni"), "shown");
    platform::SceneObject* popup = game.Engine().FindObject("popupAni");
    for (platform::Vec2 p : {platform::Vec2{360, 400}, platform::Vec2{360, 600}, platform::Vec2{200, 700}}) {
        // A ray may hit a child of the popup, so the walk climbs through the parents until there
        // is none. A point that hits nothing passes at once.
        for (platform::SceneObject* hit = game.Engine().Events().Raycast(p); hit; hit = hit->Parent())
            EXPECT_NE(hit, popup) << p.x << " " << p.y;
    }
}

// A row of level 3 whose stored income per tree is 30, unlocked before.
Harness::Options SaplingAtThirty() {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetString("Sapling_goldPerSec", "30");
        p.SetInt("Sapling_isPurchased", 1);
    };
    return o;
}

TEST(TreeList, FourTreesAtThirtyPayExactlyOneHundredTwentyASecondWithoutDrift) {
    Harness game(SaplingAtThirty());
    game.Frames(1);
    // Entry 1 is 0, so the starting tree's 10 a second drops out and 4 x 30 = 120 is the whole
    // income.
    Recount(game, {0, 0, 0, 4});
    game.Frames(1);
    EXPECT_EQ(game.Get(Row(2, "GoldPerSecText")), "120/s");
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "120");

    // Half a second off the beat, then whole seconds: one payment per second, each 120.
    game.Wait(0.5);
    const long start = std::stol(game.Get("DataController.gold"));
    game.Wait(1);
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - start, 120);
    // With the second above this makes 100 payments, 12000 gold in all. A beat that drifted would
    // show up as a payment too many or too few.
    game.Wait(99);
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - start, 120 * 100);
}

// The window steps by its measured frame time: long frames that do not add
// up to whole seconds still pay once a second on average.
TEST(TreeList, SlowFramesOfThreeTenthsStillPayOnceASecond) {
    Harness game(SaplingAtThirty());
    game.Frames(1);
    Recount(game, {0, 0, 0, 4});
    game.Frames(1);
    const long start = std::stol(game.Get("DataController.gold"));
    // 100 frames of 0.3 s make 30 s of game time, and no single frame reaches a whole second.
    for (int frame = 0; frame < 100; ++frame) game.Step(0.3);
    const long paid = std::stol(game.Get("DataController.gold")) - start;
    // The remainder shows that gold came in whole payments of 120. Their number may be off by one
    // from 30, because the count does not start on a known point of the beat.
    EXPECT_EQ(paid % 120, 0) << paid;
    EXPECT_NEAR(paid / 120, 30, 1) << "payments in 30 s of 0.3 s frames";
}

TEST(TreeList, ARowWhoseTreesWereMergedAwayPaysNothingButStaysUnlocked) {
    Harness game(SaplingAtThirty());
    game.Frames(1);
    Recount(game, {0, 0, 0, 2});
    // Stands for a merge: both level-3 trees are gone and one level-4 tree is there.
    Recount(game, {0, 0, 0, 0, 1});
    game.Frames(1);
    EXPECT_EQ(game.Get(Row(2, "isPurchased")), "true");
    EXPECT_EQ(game.Get(Row(2, "GoldPerSecText")), "0/s");
    EXPECT_EQ(game.Shown(Row(2, "itemBuyLcok")), "hidden");
    game.Wait(0.5);
    const std::string before = game.Get("DataController.gold");
    game.Wait(5);
    // Only the level-4 tree pays now.
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - std::stol(before), 5 * 156);
}

TEST(TreeList, RestartKeepsUnlockedRowsAndTheirIncome) {
    Harness game;
    game.Frames(1);
    Recount(game, {0, 3, 1});
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get(Row(0, "isPurchased")), "true");
    EXPECT_EQ(game.Get(Row(1, "isPurchased")), "true");
    EXPECT_EQ(game.Get(Row(2, "isPurchased")), "false");
    Recount(game, {0, 3, 1});
    // 3 x 10 from level 1 and 1 x 25 from level 2 make 55. Row 1 was unlocked before the restart,
    // so the same counts raise no popup.
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), std::to_string(3 * 10 + 25));
    EXPECT_EQ(game.Shown("DataController.popupAni"), "hidden") << "no level is new after a restart";
}

TEST(TreeList, DuringFeverNoRowPaysAndTheTotalCountsTheSpecialTrees) {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) { p.SetInt("Ruby Tree_isPurchased", 1); };
    Harness game(o);
    game.Frames(1);
    // Two level-1 trees give 20 and the purchased special tree 300. GetGoldPerSec leaves the 300
    // out until fever runs, then answers 320.
    Recount(game, {0, 2});
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "20");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "300");
    game.Set("DataController.feverbool", "true");
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "320");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "300");
    game.Wait(0.5);
    const std::string before = game.Get("DataController.gold");
    game.Wait(3);
    // The rows stop paying while fever runs; only the fever income (three times the total) comes in.
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - std::stol(before), 3 * 3 * 320);
    const std::string afterFever = game.Get("DataController.gold");
    game.Set("DataController.feverbool", "false");
    game.Wait(1);
    // With fever off, one second brings the 20 of the rows and the 300 of the special tree, once
    // and not three times.
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - std::stol(afterFever), 320);
}

TEST(TreeList, IncomeOfOneSecondIsWrittenToTheStoreBeforeTheFrameEnds) {
    Harness game(SaplingAtThirty());
    game.Frames(1);
    Recount(game, {0, 1, 0, 4});
    // Ending half a second after a whole one keeps the check away from the moment of payment.
    game.Wait(2.5);
    // What the labels read and what a relaunch would read are the same.
    EXPECT_EQ(game.Command("pref get Gold"), game.Get("DataController.gold"));
    // Nothing may still be waiting in the ledger, or the stored gold would lag behind the balance.
    EXPECT_EQ(game.Get("IncomeLedger.Pending"), "0");
}

}  // namespace
}  // namespace grovanta
