// A player spending what the forest earns: an upgrade bought until it reads
// "MAX", a red potion's fever paying three times the total, the item prompt
// when a potion is missing, and diamonds exchanged for potions in the shop.

#include <gtest/gtest.h>

#include <string>

#include "platform/BigInteger.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

using session::OnScreen;
using session::Press;

// Plays separate sessions, each on its own game started from a prepared save, and checks what
// spending does to the player's stock. A test lets the game settle, presses buttons by their path
// in the scene, then reads labels, fields and stored values back as text. Leaves are the
// exception: they are parsed into big integers, so that a payment or a second's income can be
// taken as a difference. Income keeps arriving as game time passes, so the tests read the leaves
// right before and right after the step they measure.
constexpr const char* kUpgradeTab = "Canvas/TabArea/TabBar/Tap_B";
constexpr const char* kShopTab = "Canvas/TabArea/TabBar/Tap_C";
constexpr const char* kRedPotion = "Canvas/ActionRow/RedItemButton";
constexpr const char* kBluePotion = "Canvas/ActionRow/BlueItemButton";

// The number is the one in the bar's own name, so the first row used here is 1, not 0. The path
// stops at the bar's "Upgrade" object; callers append the child they want, such as "/BuyButton".
std::string Row(int k) {
    return "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_" + std::to_string(k) + "/Upgrade";
}

// The field must read as a plain whole number, since the parse result is dereferenced without a
// check.
platform::BigInteger Leaves(Harness& game) {
    return *platform::BigInteger::Parse(game.Get("DataController.gold"));
}

TEST(EconomySession, AnUpgradeBoughtByPressingItsButtonRisesUntilItReadsMax) {
    // Rich enough for every level of the create button's charges, 3 to 20.
    Harness game(
        session::Returning([](platform::PreferenceStore& p) { p.SetString("Gold", "1000000000000"); }));
    session::Settle(game);
    Press(game, kUpgradeTab);
    const std::string row = Row(1);
    ASSERT_EQ(session::LabelText(game, row + "/upgradeDisplayer"), "Increase Timer Tree Max  3 -> 4");
    ASSERT_EQ(session::LabelText(game, row + "/upgradeBuy"), "300");

    int presses = 0;
    std::string price = session::LabelText(game, row + "/upgradeBuy");
    // The limit of 40 ends the loop if the label never turns to "MAX"; the check after the loop
    // then fails instead of the test hanging.
    while (price != "MAX" && presses < 40) {
        const platform::BigInteger before = Leaves(game);
        Press(game, row + "/BuyButton");
        ++presses;
        EXPECT_LT(Leaves(game), before) << "press " << presses << " was paid for";
        price = session::LabelText(game, row + "/upgradeBuy");
    }
    EXPECT_EQ(price, "MAX");
    EXPECT_EQ(session::LabelText(game, row + "/upgradeDisplayer"), "Increase Timer Tree Max  20")
        << "no next value is promised at the top";
    // One level for each press: from 3 to 20 is 17 presses.
    EXPECT_EQ(presses, 17);
    EXPECT_EQ(game.Get("DataController.maxCoolTree"), "20");
    // The upgrade raises only the upper limit. The charges at hand stay at 3, so the counter reads
    // 3/20 and not 20/20.
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/20");

    // A press at the top changes nothing and costs nothing.
    const platform::BigInteger left = Leaves(game);
    Press(game, row + "/BuyButton");
    EXPECT_EQ(Leaves(game).ToString(), left.ToString());
    EXPECT_EQ(game.Get("DataController.maxCoolTree"), "20");
}

TEST(EconomySession, ARedPotionStartsAFeverThatPaysThreeTimesTheTotal) {
    Harness game(session::Returning());
    session::Settle(game);
    for (int i = 0; i < 2; ++i) session::Plant(game);
    // This total is the base for the differences below: 3 x 30 = 90 a second during the fever, and
    // 30 again once it is over.
    ASSERT_EQ(game.Get("UIManager.goldPerSecDisplayer"), "Total: 30/s");
    ASSERT_EQ(game.Get("DataController.ItemRedText"), "x3");

    Press(game, kRedPotion);
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x2");
    EXPECT_EQ(OnScreen(game, "Canvas/ForestView/feverbar"), "shown");
    EXPECT_EQ(OnScreen(game, "Canvas/ForestView/RedCooltimer"), "shown");

    // The first second after the press is not measured, so the three windows that follow start
    // with the fever already running.
    game.Wait(1);
    for (int second = 0; second < 3; ++second) {
        const platform::BigInteger before = Leaves(game);
        game.Wait(1);
        EXPECT_EQ((Leaves(game) - before).ToString(), "90") << "fever second " << second;
    }
    // A second press during the fever neither stacks nor spends a potion.
    Press(game, kRedPotion);
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x2");

    // Together with the four seconds waited above, this puts the check about 14 seconds after the
    // potion was used, when the fever must have ended.
    game.Wait(10);
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");
    EXPECT_EQ(OnScreen(game, "Canvas/ForestView/feverbar"), "hidden");
    const platform::BigInteger before = Leaves(game);
    game.Wait(1);
    EXPECT_EQ((Leaves(game) - before).ToString(), "30") << "after the fever the rows pay again";
}

TEST(EconomySession, AMissingPotionOpensTheItemPromptWhichSellsOneForADiamond) {
    // Both stocks are emptied, because the diamonds decide which offer the prompt makes:
    // AdsPanel_1 with none, AdsPanel_4 when there are some.
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetInt("ItemRed", 0);
        p.SetInt("DiaCount_", 0);
    }));
    session::Settle(game);

    // No diamonds: the prompt offers a video, and cancelling closes it.
    Press(game, kRedPotion);
    EXPECT_EQ(game.Shown("GM.AdsPanel"), "shown");
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/AdsPanel/AdsPanel_1"), "shown");
    Press(game, "Canvas/Popups/AdsPanel/AdsPanel_1/NoBtn");
    EXPECT_EQ(game.Shown("GM.AdsPanel"), "hidden");
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");

    // With a diamond: one diamond buys the potion, which is used at once.
    game.Set("DataController.Dia", "4");
    Press(game, kRedPotion);
    ASSERT_EQ(OnScreen(game, "Canvas/Popups/AdsPanel/AdsPanel_4"), "shown");
    Press(game, "Canvas/Popups/AdsPanel/AdsPanel_4/YesBtn");
    EXPECT_EQ(game.Shown("GM.AdsPanel"), "hidden");
    EXPECT_EQ(game.Get("DataController.Dia"), "3");
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    // The count ends where it began: 0, plus the one bought, minus the one used.
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x0");

    // The blue potion asks the same way.
    Press(game, kBluePotion);
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/AdsPanel/AdsPanel_4"), "shown");
    Press(game, "Canvas/Popups/AdsPanel/AdsPanel_4/NoBtn");
    // Refusing the offer must leave the three diamonds that remained after the red potion.
    EXPECT_EQ(game.Get("DataController.Dia"), "3");
}

TEST(EconomySession, TheShopExchangesDiamondsForPotionsWithinWhatThePlayerHas) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetInt("DiaCount_", 12);
        p.SetInt("ItemBlue", 0);
    }));
    session::Settle(game);
    Press(game, kShopTab);
    const std::string blue = "Canvas/TabArea/scrollview_C/ShopRoot/ShopRow_0/";
    EXPECT_EQ(OnScreen(game, blue + "BlueBtnx1/Lock"), "hidden");
    EXPECT_EQ(OnScreen(game, blue + "BlueBtnx10/Lock"), "hidden");
    EXPECT_EQ(OnScreen(game, blue + "BlueBtnDia/Lock"), "shown") << "nothing chosen yet";

    // The x10 and x1 buttons only build up an amount: 10 + 1 + 1 = 12, and the last press is held
    // at the 12 diamonds owned. BlueBtnDia then makes the exchange, one diamond for one potion.
    Press(game, blue + "BlueBtnx10");
    Press(game, blue + "BlueBtnx1");
    Press(game, blue + "BlueBtnx1");
    Press(game, blue + "BlueBtnx1");  // a thirteenth diamond is not there
    EXPECT_EQ(session::LabelText(game, blue + "BlueBtnDia/Text"), "x 12");
    Press(game, blue + "BlueBtnDia");
    EXPECT_EQ(game.Get("DataController.Dia"), "0");
    EXPECT_EQ(game.Get("DataController.ItemBlueText"), "x12");
    EXPECT_EQ(game.Get("UIManager.DiaDisplayer"), "x0");
    // Without diamonds the row is locked again.
    EXPECT_EQ(OnScreen(game, blue + "BlueBtnx1/Lock"), "shown");
    EXPECT_EQ(OnScreen(game, blue + "BlueBtnDia/Lock"), "shown");
}

TEST(EconomySession, ASpecialTreeBoughtInItsTabStandsOnTheBoardAndPaysItsIncome) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetInt("DiaCount_", 30);
        p.SetString("Gold", "60000");
    }));
    session::Settle(game);
    Press(game, "Canvas/TabArea/TabBar/Tap_D");
    const std::string row = "Canvas/TabArea/scrollview_D/Scroll View/SpecialRoot/Special_0";
    const std::string price = session::LabelText(game, row + "/DiaCostText");
    ASSERT_EQ(price, "10");
    Press(game, row + "/BuyButton");
    game.Wait(0.5);
    EXPECT_EQ(game.Get("DataController.Dia"), "20");
    // The saved board must hold an entry with ".100" in it; the tile it stands on is not checked.
    // The whole list is printed on failure.
    EXPECT_NE(game.Command("pref get TileList").find(".100"), std::string::npos)
        << game.Command("pref get TileList");
    EXPECT_EQ(game.Get("UIManager.Sp_goldPerSecDisplayer"),
              "Total: " + session::LabelText(game, row + "/GoldPerSecText"));
    EXPECT_EQ(OnScreen(game, row + "/itemClear"), "shown");
    // Bought once: a second press takes nothing.
    Press(game, row + "/BuyButton");
    // Waits as long as after the first press, so a charge that came late would still be caught.
    game.Wait(0.5);
    EXPECT_EQ(game.Get("DataController.Dia"), "20");
    // Its income comes on top of the rows'.
    const platform::BigInteger before = Leaves(game);
    game.Wait(1);
    // One payout holds both incomes: 10 from the tree already on the board and 300 from the
    // special one.
    EXPECT_EQ((Leaves(game) - before).ToString(), "310");
}

TEST(EconomySession, TheLastUpgradeIsReachedByScrollingTheList) {
    Harness game(session::Returning([](platform::PreferenceStore& p) { p.SetString("Gold", "100000"); }));
    session::Settle(game);
    Press(game, kUpgradeTab);
    const std::string last = Row(7);
    platform::SceneObject* list = session::Object(game, "Canvas/TabArea/scrollview_B/Scroll View");
    // The button must start outside the visible list, or the press at the end would prove nothing
    // about scrolling.
    ASSERT_FALSE(
        list->WorldRect().Contains(session::Object(game, last + "/BuyButton")->WorldRect().Center()));
    // A finger drags the list up, a little at a time, until the last row's button is in sight.
    for (int stroke = 0; stroke < 6; ++stroke) {
        game.Down(360, 1200);
        game.Frames(1);
        // Seven moves of one frame each, from 1200 down to 960 in steps of 40, carry the finger
        // 240 px a stroke, or 1440 px over the six strokes.
        for (float y = 1200; y >= 960; y -= 40) {
            game.Move(360, y);
            game.Frames(1);
        }
        game.Up(360, 960);
        game.Frames(30);
    }
    // Looked up again after the strokes, because the button's place changes with the scrolling.
    const platform::Vec2 button = session::Object(game, last + "/BuyButton")->WorldRect().Center();
    ASSERT_TRUE(list->WorldRect().Contains(button))
        << "the list did not scroll; the button is at " << button.y;
    const std::string before = game.Get("DataController.AutoMergeSpeed");
    Press(game, last + "/BuyButton");
    EXPECT_NE(game.Get("DataController.AutoMergeSpeed"), before) << "the scrolled-in row is pressed";
}

}  // namespace
}  // namespace grovanta
