/*
 * Drives the panel that turns diamonds into blue, red and purple items. A row's add buttons raise
 * its count, and its exchange button takes that many diamonds and adds as many items. The three
 * rows draw on one diamond count, so an exchange in one row can lock the buttons of the others.
 * The locks are read after a frame has run, while counts and store values are mostly read straight
 * after the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PreferenceStore.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Starts a game with the given diamonds and no blue or red items. AutoItem is not set here, so
// tests of the purple row set it themselves. The lambda copies dia because it runs after this
// function has returned.
Harness::Options WithDiamonds(int dia) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("DiaCount_", dia);
        p.SetInt("ItemBlue", 0);
        p.SetInt("ItemRed", 0);
        p.SetInt("ReviewYesCheck", 1);
    };
    return o;
}

// Lock k (0 add one, 1 add ten, 2 exchange) of a row: "shown" or "hidden".
std::string Lock(Harness& game, const std::string& row, int k) {
    return game.Shown("DiaTransfer." + row + "List[" + std::to_string(k) + "]");
}

struct Row {
    const char* name;  // "Blue", "Red", "Purple"
    const char* item;  // the store property it fills
};
// Purple fills AutoItem, so the store property cannot be built from the row's name the way the
// button and count names are.
const Row kRows[] = {{"Blue", "ItemBlue"}, {"Red", "ItemRed"}, {"Purple", "AutoItem"}};

TEST(DiaTransfer, WithNineDiamondsAddTenStaysLockedAndAddOneStopsAtNine) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Harness game(WithDiamonds(9));
        game.Frames(1);
        // The purple row is also bounded by maxAutoItem; 20 leaves room for all nine, so that the
        // diamonds are the only limit here.
        if (std::string(row.name) == "Purple") game.Set("DataController.maxAutoItem", "20");
        game.Set("DataController.AutoItem", "0");
        game.Call("DiaTransfer.TransferOpen");
        game.Frames(1);
        EXPECT_EQ(Lock(game, row.name, 0), "hidden");
        EXPECT_EQ(Lock(game, row.name, 1), "shown");
        EXPECT_EQ(Lock(game, row.name, 2), "shown") << "nothing to exchange yet";
        // Three presses more than the diamonds cover; they must leave the count at 9.
        for (int i = 0; i < 12; ++i) game.Call(std::string("DiaTransfer.") + row.name + "Btnx1");
        game.Frames(1);
        EXPECT_EQ(game.Get(std::string("DiaTransfer.") + row.name + "Count"), "9");
        EXPECT_EQ(game.Get(std::string("DiaTransfer.") + row.name + "DiaText"), "x 9");
        EXPECT_EQ(Lock(game, row.name, 2), "hidden");

        game.Call(std::string("DiaTransfer.") + row.name + "BtnDia");
        game.Frames(1);
        EXPECT_EQ(game.Get("DataController.Dia"), "0");
        EXPECT_EQ(game.Get(std::string("DataController.") + row.item), "9");
        EXPECT_EQ(game.Get(std::string("DiaTransfer.") + row.name + "Count"), "0");
        // The exchange used the last diamond, so the locks of the two untouched rows must be back
        // as well.
        for (const Row& other : kRows)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(Lock(game, other.name, k), "shown") << other.name << " lock " << k;
    }
}

TEST(DiaTransfer, AddTenAddsOnlyWhatTheDiamondsCover) {
    Harness game(WithDiamonds(25));
    game.Frames(1);
    game.Call("DiaTransfer.TransferOpen");
    game.Frames(1);
    EXPECT_EQ(Lock(game, "Red", 1), "hidden");
    game.Call("DiaTransfer.RedBtnx10");
    game.Call("DiaTransfer.RedBtnx10");
    EXPECT_EQ(game.Get("DiaTransfer.RedCount"), "20");
    // An add of ten that does not fit is refused whole, not cut down to the five that would. The
    // single steps below then fill the gap from 20 to 25.
    game.Call("DiaTransfer.RedBtnx10");
    EXPECT_EQ(game.Get("DiaTransfer.RedCount"), "20") << "30 would be more than 25 diamonds";
    for (int i = 0; i < 5; ++i) game.Call("DiaTransfer.RedBtnx1");
    EXPECT_EQ(game.Get("DiaTransfer.RedCount"), "25");
    game.Call("DiaTransfer.RedBtnDia");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "25");
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x25");
    EXPECT_EQ(game.Get("DataController.Dia"), "0");
}

TEST(DiaTransfer, PurpleStopsAtTheAutoItemMaximum) {
    struct Case {
        int amount;
        const char* autoAfter;
        const char* diaAfter;
    };
    // With one auto item and a maximum of 2 there is room for one. An amount of 1 goes through,
    // leaving 2 items and 4 diamonds. An amount of 2 would make 3, so the whole exchange is
    // refused and both values stay at 1 and 5.
    for (const Case& c : {Case{1, "2", "4"}, Case{2, "1", "5"}}) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        Harness game(WithDiamonds(5));
        game.Frames(1);
        game.Set("DataController.AutoItem", "1");
        game.Set("DataController.maxAutoItem", "2");
        game.Call("DiaTransfer.TransferOpen");
        for (int i = 0; i < c.amount; ++i) game.Call("DiaTransfer.PurpleBtnx1");
        game.Call("DiaTransfer.PurpleBtnDia");
        EXPECT_EQ(game.Get("DataController.AutoItem"), c.autoAfter);
        EXPECT_EQ(game.Get("DataController.Dia"), c.diaAfter);
    }
}

TEST(DiaTransfer, WithoutDiamondsEverythingStaysLockedAndTheAmountsStay) {
    Harness game(WithDiamonds(3));
    game.Frames(1);
    game.Call("DiaTransfer.TransferOpen");
    game.Call("DiaTransfer.BlueBtnx1");
    game.Set("DataController.Dia", "0");
    // Opening the panel again brings the locks up to date with the diamonds but does not clear the
    // amount chosen before.
    game.Call("DiaTransfer.TransferOpen");
    game.Frames(1);
    EXPECT_EQ(game.Get("DiaTransfer.BlueCount"), "1");
    EXPECT_EQ(Lock(game, "Blue", 0), "shown");
    EXPECT_EQ(Lock(game, "Blue", 1), "shown");
    // Diamonds spent elsewhere since the panel opened: the exchange refuses.
    game.Call("DiaTransfer.BlueBtnDia");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "0");
    EXPECT_EQ(game.Get("DataController.Dia"), "0");
}

TEST(DiaTransfer, ThePanelIsInTheShopTabAndItsButtonsArePressedByTapping) {
    Harness game(WithDiamonds(4));
    FirstFrameWithPopupClosed(game);
    // The shop tab: third of the four tabs on top of the tab area (830 px).
    game.Tap(8 + 2 * 176 + 85, 830 + 30);
    game.Frames(1);
    ASSERT_EQ(game.Get("TabLook.current"), "2") << "the shop view in front";
    // The position is asked of the object once the shop view is in front, so the test does not
    // depend on where the panel lies.
    const platform::Rect add = game.Engine().FindObject("BlueBtnx1")->WorldRect();
    game.Tap(add.x + add.w / 2, add.y + add.h / 2);
    game.Tap(add.x + add.w / 2, add.y + add.h / 2);
    const platform::Rect swap = game.Engine().FindObject("BlueBtnDia")->WorldRect();
    game.Tap(swap.x + swap.w / 2, swap.y + swap.h / 2);
    // Two taps chose two, so 4 diamonds become 2 items and 2 diamonds. No frame is run first, so a
    // tap must have taken full effect when Tap returns.
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "2");
    EXPECT_EQ(game.Get("DataController.Dia"), "2");
}

}  // namespace
}  // namespace grovanta
