// A press on a control that cannot act is answered: the control shakes for a
// moment. The answer is only a picture: the game reads and writes exactly what
// it would have without the press, and shows no warning.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "forest/WarningbarShown.h"
#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

struct RefusedCase {
    const char* name;
    const char* tab;      // the list tab to bring to the front first, or ""
    const char* pressed;  // the lock the player presses
    const char* shaken;   // what shakes
};

const RefusedCase kCases[] = {
    {"LockedTreeLevelUp", "", "Canvas/ForestView/TreeLvupButton/DiaLock", "Canvas/ForestView/TreeLvupButton"},
    {"UnaffordableUpgrade", "Tap_B",
     "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_0/Upgrade/UpgradeLock",
     "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_0/Upgrade"},
    {"UnaffordableSpecialTree", "Tap_D",
     "Canvas/TabArea/scrollview_D/Scroll View/SpecialRoot/Special_0/itemBuyLcok",
     "Canvas/TabArea/scrollview_D/Scroll View/SpecialRoot/Special_0"},
    {"ExchangeWithoutDiamonds", "Tap_C", "Canvas/TabArea/scrollview_C/ShopRoot/ShopRow_0/BlueBtnx1/Lock",
     "Canvas/TabArea/scrollview_C/ShopRoot/ShopRow_0/BlueBtnx1/Lock"},
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedPress : public ::testing::TestWithParam<RefusedCase> {};

// What the driver reads of a game that matters here, in one line.
std::string Reading(Harness& game) {
    return "gold " + game.Get("DataController.gold") + ", Dia " + game.Get("DataController.Dia") +
           ", warning " + std::to_string(ShownWarning(game)) + ", marker " +
           std::to_string(ShownMarker(game)) + ", prompt " + game.Shown("GM.AdsPanel") + ", level-up panel " +
           game.Get("TreeLvupBtnCtrl.TreeLvupPanel") + ", upgrade 0 " +
           game.Get("UpgradeButton[0].upgradeDisplayer") + ", writes " +
           std::to_string(game.Prefs().WriteCount());
}

// The same session with the press and with a tap on nothing instead: what the driver reads
// just after it and a second later. With the press, also checks that the control shook and then came to rest.
std::pair<std::string, std::string> Session(const RefusedCase& c, bool press) {
    Harness game(session::Returning());
    session::Settle(game);
    if (*c.tab) session::Press(game, std::string("Canvas/TabArea/TabBar/") + c.tab);
    game.Wait(0.5);
    EXPECT_EQ(session::OnScreen(game, c.pressed), "shown") << "the control is not locked";
    auto* shake = session::Object(game, c.shaken)->GetComponent<platform::RefusalShake>();
    EXPECT_NE(shake, nullptr);
    if (press) {
        session::Press(game, c.pressed);
    } else {
        // A tap on nothing, under the top bar's option button: every release of the pointer ends
        // a possible drag on the board, which the game saves, so the two runs differ only in what
        // was pressed.
        game.Tap(440, 100);
    }
    game.Frames(3);
    if (press && shake) {
        EXPECT_NE(shake->offsetX, 0) << "the press went unanswered";
    }
    const std::string soon = Reading(game);
    game.Wait(1);
    if (shake) {
        EXPECT_EQ(shake->offsetX, 0) << "the shake does not settle";
        EXPECT_FALSE(shake->Enabled()) << "a still control keeps stepping";
    }
    return {soon, Reading(game)};
}

TEST_P(RefusedPress, ShakesTheControlAndChangesNothingElse) {
    const auto pressed = Session(GetParam(), true);
    const auto untouched = Session(GetParam(), false);
    EXPECT_EQ(pressed.first, untouched.first);
    EXPECT_EQ(pressed.second, untouched.second);
}

INSTANTIATE_TEST_SUITE_P(Controls, RefusedPress, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(RefusedPressOnUsableControl, AButtonThatActsDoesNotShake) {
    Harness game(session::Returning([](platform::PreferenceStore& p) { p.SetString("Gold", "1000000"); }));
    session::Settle(game);
    session::Press(game, "Canvas/TabArea/TabBar/Tap_B");
    game.Wait(0.5);
    const std::string row = "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_0/Upgrade";
    ASSERT_EQ(session::OnScreen(game, row + "/UpgradeLock"), "hidden");
    const std::string before = game.Get("UpgradeButton[0].upgradeDisplayer");
    session::Press(game, row + "/BuyButton");
    game.Frames(2);
    EXPECT_NE(game.Get("UpgradeButton[0].upgradeDisplayer"), before) << "the purchase did not happen";
    EXPECT_EQ(session::Object(game, row)->GetComponent<platform::RefusalShake>()->offsetX, 0);
}

// The item prompt's video offer with no video at either network does nothing, as
// before, and the offer stays; its button shakes, so the press is seen to be refused.
TEST(RefusedPressOnItemPrompt, TheVideoOfferShakesOnlyWhenNoVideoPlays) {
    const struct {
        const char* name;
        const char* primary;
        const char* fallback;
        bool plays;
    } cases[] = {{"primary ready", "ready", "finished", true},
                 {"fallback only", "empty", "finished", true},
                 {"fallback failing", "empty", "failed", false},
                 {"no video anywhere", "empty", "empty", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness::Options o = session::Returning();
        o.settings = {{"adsPrimary", c.primary}, {"adsFallback", c.fallback}};
        Harness game(o);
        session::Settle(game);
        game.Call("GM.AdsPanelOpen", 0);
        game.Frames(1);
        const std::string yes = "Canvas/Popups/AdsPanel/AdsPanel_0/YesBtn";
        auto* shake = session::Object(game, yes)->GetComponent<platform::RefusalShake>();
        ASSERT_NE(shake, nullptr);
        session::Press(game, yes);
        game.Frames(2);
        EXPECT_EQ(game.Engine().Ads().Showing() != nullptr, c.plays);
        EXPECT_EQ(shake->offsetX != 0, !c.plays) << "answered only when nothing plays";
        if (!c.plays) {
            EXPECT_EQ(game.Shown("GM.AdsPanel"), "shown") << "the offer stays";
            game.Wait(1);
            EXPECT_EQ(shake->offsetX, 0) << "the shake settles";
            EXPECT_EQ(game.Get("DataController.ItemBlue"), "0");
        }
    }
}

}  // namespace
}  // namespace grovanta
