#include <gtest/gtest.h>

#include <string>

#include "forest/BoardTestSupport.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::Drag;
using boardtest::SavedBoard;
using boardtest::Settle;
using platform::PreferenceStore;

// The tree list fed by the real board: a saved board read at start, the
// create button, and a special tree planted by its purchase.

TEST(TreeListOnTheBoard, ASavedBoardOfFourSaplingsAtThirtyPaysOneHundredTwentyASecond) {
    Harness::Options o;
    o.prefill = [](PreferenceStore& p) {
        p.SetString("TileList", "1.1.3,2.1.3,3.1.3,4.1.3,6.6.101");
        p.SetInt("ObjChildCount", 5);
        p.SetString("Sapling_goldPerSec", "30");
    };
    Harness game(o);
    game.Frames(1);
    EXPECT_EQ(game.Get("ItemButton[2].TreeCountText"), "x4");
    EXPECT_EQ(game.Get("ItemButton[2].GoldPerSecText"), "120/s");
    EXPECT_EQ(game.Get("ItemButton[2].isPurchased"), "true");
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 3");
    // The special tree on the board is no ordinary tree.
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "4");
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "120");
    game.Wait(0.5);
    const long start = std::stol(game.Get("DataController.gold"));
    game.Wait(10);
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - start, 1200);
}

TEST(TreeListOnTheBoard, ATreeFromTheCreateButtonIsCountedInItsRow) {
    Harness game;
    game.Wait(1);
    game.Set("DataController.currentCoolTree", "3");
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    game.Wait(0.5);
    EXPECT_EQ(game.Get("ItemButton[0].TreeCountText"), "x2");
    EXPECT_EQ(game.Get("ItemButton[0].GoldPerSecText"), "20/s");
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "2");
}

TEST(TreeListOnTheBoard, BuyingASpecialTreePlantsItOnAFreeTile) {
    Harness game;
    game.Wait(1);
    game.Set("DataController.Dia", "10");
    game.Set("DataController.gold", "50000");
    game.Call("SpecialButton[0].PurchaseItem");
    game.Wait(0.5);
    EXPECT_NE(game.Command("pref get TileList").find(".100"), std::string::npos)
        << game.Command("pref get TileList");
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "1");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "300");
}

// The typical merge by hand: two level-3 trees make the first level-4 tree,
// which unlocks row 4 with its popup and pays from the next second on.
TEST(TreeListOnTheBoard, MergingByHandUnlocksTheNextLevelAndItPaysFromTheNextSecond) {
    Harness game(SavedBoard("3.3.3,6.2.3", 2));
    Settle(game);
    EXPECT_EQ(game.Get("ItemButton[2].TreeCountText"), "x2");
    EXPECT_EQ(game.Get("ItemButton[3].isPurchased"), "false");
    Drag(game, {3, 3}, {6, 2});
    EXPECT_EQ(game.Get("ItemButton[3].isPurchased"), "true");
    EXPECT_EQ(game.Shown("DataController.popupAni"), "shown");
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 4");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "4");
    EXPECT_EQ(game.Get("DataController.HighTreeText"), "HighTree: Lv4");
    EXPECT_EQ(game.Get("ItemButton[2].TreeCountText"), "x0");
    EXPECT_EQ(game.Get("ItemButton[3].TreeCountText"), "x1");
    EXPECT_EQ(game.Command("call DataController.GetGoldPerSec"), "156");
    game.Wait(0.5);
    const long before = std::stol(game.Get("DataController.gold"));
    game.Wait(3);
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - before, 3 * 156);
}

}  // namespace
}  // namespace grovanta
