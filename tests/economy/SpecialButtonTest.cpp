/*
 * Plays the first special row through a harnessed game: a test sets the two balances, presses
 * PurchaseItem and reads fields, covers and stored preferences back as text. A purchase moves
 * several things together, among them both balances, the bought flag, the special tree count and
 * the stored board, so a refused press must leave the flag and the balances as they were. Every
 * game runs a frame before its balances are set or its row is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/Harness.h"

namespace grovanta {
namespace {

// Row 0 of the special list: 10 diamonds and 50000 leaves, 300 a second.
constexpr const char* kRuby = "SpecialButton[0].";

std::string Ruby(const std::string& field) { return kRuby + field; }

TEST(SpecialButton, ShowsItsPricesAndIncome) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get(Ruby("NameText")), "Ruby Tree");
    EXPECT_EQ(game.Get(Ruby("DiaCostText")), "10");
    EXPECT_EQ(game.Get(Ruby("LeafCostText")), "50A");
    EXPECT_EQ(game.Get(Ruby("GoldPerSecText")), "300/s");
    // The number the planted tree carries in the stored tile list, where a later test looks for
    // ".100".
    EXPECT_EQ(game.Get(Ruby("itemNum")), "100");
    EXPECT_EQ(game.Shown(Ruby("itemBuyLcok")), "shown");
    EXPECT_EQ(game.Shown(Ruby("itemClear")), "hidden");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "0");
}

struct Wallet {
    const char* dia;
    const char* gold;
};

TEST(SpecialButton, APurchaseShortOfDiamondsOrLeavesChangesNothing) {
    // One leaf short, one diamond short, then nothing at all. Missing either price alone must be
    // enough to refuse, so a check of only one balance fails here.
    for (Wallet w : {Wallet{"10", "49999"}, Wallet{"9", "50000"}, Wallet{"0", "0"}}) {
        Harness game;
        game.Frames(1);
        game.Set("DataController.Dia", w.dia);
        game.Set("DataController.gold", w.gold);
        game.Frames(1);
        EXPECT_EQ(game.Shown(Ruby("itemBuyLcok")), "shown") << w.dia << " " << w.gold;
        // "ok" only says that the press was answered; a refused purchase returns it too, so the
        // fields below decide.
        EXPECT_EQ(game.Call("SpecialButton[0].PurchaseItem"), "ok");
        EXPECT_EQ(game.Get(Ruby("isPurchased")), "false");
        EXPECT_EQ(game.Get("DataController.Dia"), w.dia);
        EXPECT_EQ(game.Get("DataController.gold"), w.gold);
        EXPECT_EQ(game.Get("DataController.SpecialTreeCount"), "0");
    }
}

TEST(SpecialButton, APurchaseChargesOnceAndPaysEverySecond) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.Dia", "25");
    game.Set("DataController.gold", "60000");
    game.Frames(1);
    EXPECT_EQ(game.Shown(Ruby("itemBuyLcok")), "hidden");
    EXPECT_EQ(game.Call("SpecialButton[0].PurchaseItem"), "ok");
    // 25 - 10 diamonds and 60000 - 50000 leaves.
    EXPECT_EQ(game.Get("DataController.Dia"), "15");
    EXPECT_EQ(game.Get("DataController.gold"), "10000");
    EXPECT_EQ(game.Get("DataController.SpecialTreeCount"), "1");
    EXPECT_EQ(game.Get("DataController.SpecialTreeCountText"), "1");
    EXPECT_EQ(game.Shown(Ruby("itemClear")), "shown");
    EXPECT_EQ(game.Command("pref get \"Ruby Tree_isPurchased\""), "1");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "300");

    // A second press that gets past the cover buys nothing again.
    game.Call("SpecialButton[0].PurchaseItem");
    EXPECT_EQ(game.Get("DataController.Dia"), "15");
    EXPECT_EQ(game.Get("DataController.SpecialTreeCount"), "1");

    // The special tree pays beside the board's trees.
    const long rows = std::stol(game.Command("call DataController.GetGoldPerSec"));
    // Starting half a second in keeps both readings away from the payouts, so four seconds hold
    // exactly four of them. With 10 a second from the rows the gain is 4 * 310 = 1240.
    game.Wait(0.5);
    const long before = std::stol(game.Get("DataController.gold"));
    game.Wait(4);
    EXPECT_EQ(std::stol(game.Get("DataController.gold")) - before, 4 * (300 + rows));

    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get(Ruby("isPurchased")), "true");
    EXPECT_EQ(game.Shown(Ruby("itemClear")), "shown");
    EXPECT_EQ(game.Command("call DataController.Sp_GetGoldPerSec"), "300");
}

// The bought tree is on the stored board when the press is answered, in the
// same action as its price: a game ended before the tree settles finds it at
// the next start, beside the bought row.
TEST(SpecialButton, TheBoughtTreeIsStoredWithItsPrice) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.Dia", "25");
    game.Set("DataController.gold", "60000");
    game.Wait(0.6);
    const std::string before = game.Command("pref get TileList");
    ASSERT_EQ(before.find(".100"), std::string::npos) << before;
    // No frame runs between this press and the reads below, so a board written only by a later
    // frame would be missed.
    EXPECT_EQ(game.Call("SpecialButton[0].PurchaseItem"), "ok");
    const std::string stored = game.Command("pref get TileList");
    EXPECT_NE(stored.find(".100"), std::string::npos) << stored;
    // The list has no separator after its last entry, so one comma means two trees. The stored
    // count must agree with the list.
    EXPECT_EQ(game.Command("pref get ObjChildCount"),
              std::to_string(std::count(stored.begin(), stored.end(), ',') + 1));
    EXPECT_EQ(game.Command("pref get DiaCount_"), "15");

    game.Restart();
    game.Frames(1);
    EXPECT_NE(game.Command("pref get TileList").find(".100"), std::string::npos);
    EXPECT_EQ(game.Get(Ruby("isPurchased")), "true");
    EXPECT_EQ(game.Get("DataController.SpecialTreeCount"), "1");
}

TEST(SpecialButton, IsRefusedWhileAutoMergeRuns) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.Dia", "25");
    game.Set("DataController.gold", "60000");
    // Both balances cover the price, so only this flag can cause the refusal.
    game.Set("DataController.AutoRutinebool", "true");
    game.Call("SpecialButton[0].PurchaseItem");
    EXPECT_EQ(game.Get(Ruby("isPurchased")), "false");
    EXPECT_EQ(game.Get("DataController.Dia"), "25");
    EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar/7"), "shown") << "\"Auto item is in use.\"";
}

// A tree being planted holds the board: the purchase waits for the next press, silently.
TEST(SpecialButton, IsRefusedWithoutAWordWhileATreeIsSettling) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.Dia", "25");
    game.Set("DataController.gold", "60000");
    game.Set("DragAndDrop.ButtonCheckbool", "true");
    game.Call("SpecialButton[0].PurchaseItem");
    EXPECT_EQ(game.Get(Ruby("isPurchased")), "false");
    EXPECT_EQ(game.Get("DataController.Dia"), "25");
    EXPECT_EQ(game.Get("DataController.gold"), "60000");
    EXPECT_EQ(game.Get("DataController.SpecialTreeCount"), "0");
    // The same bar that auto-merge raises must stay hidden, which is what tells the two refusals
    // apart.
    EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar/7"), "hidden");
}

}  // namespace
}  // namespace grovanta
