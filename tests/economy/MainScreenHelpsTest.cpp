// The helps beside the main screen's controls: the seconds to the next charge
// on the create button and the upgrade tab's mark.
#include <gtest/gtest.h>

#include <string>

#include "support/Harness.h"

namespace grovanta {
namespace {

// The first charge takes 15 s to come back (the shipped create timer); the
// board plants from half a second into a start.
TEST(CreateButtonSeconds, CountDownTheNextChargeOnceASecondAndGoWithFullCharges) {
    Harness game;
    game.Wait(0.6);
    EXPECT_EQ(game.Shown("DownCooltimer.secondsText"), "hidden") << "full charges: no countdown";
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    game.Frames(1);
    EXPECT_EQ(game.Shown("DownCooltimer.secondsText"), "shown");
    EXPECT_EQ(game.Get("DownCooltimer.secondsText"), "15s");
    game.Wait(1);
    EXPECT_EQ(game.Get("DownCooltimer.secondsText"), "14s");
    game.Wait(13.5);
    EXPECT_EQ(game.Get("DownCooltimer.secondsText"), "1s");
    game.Wait(1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    EXPECT_EQ(game.Shown("DownCooltimer.secondsText"), "hidden");
}

TEST(CreateButtonSeconds, FollowTheLanguage) {
    Harness game;
    game.Wait(0.6);
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    game.Call("TreeCoolMaker.TreeCoolMake");
    game.Frames(1);
    EXPECT_EQ(game.Get("DownCooltimer.secondsText"), "15초");
}

// The board-size row costs 100 at first, the other rows more.
TEST(UpgradeTabMark, ShowsWhileSomeUpgradeCanBePaidFor) {
    Harness game;
    game.Frames(2);
    struct Step {
        const char* gold;
        const char* mark;
    } steps[] = {{"0", "hidden"}, {"99", "hidden"}, {"100", "shown"}, {"1000000", "shown"}, {"0", "hidden"}};
    for (const Step& step : steps) {
        game.Set("DataController.gold", step.gold);
        game.Frames(2);
        EXPECT_EQ(game.Shown("UpgradeTabBadge.mark"), step.mark) << step.gold;
    }
    // Bought, the row's next price is out of reach again.
    game.Set("DataController.gold", "100");
    game.Frames(2);
    EXPECT_EQ(game.Call("UpgradeButton[0].PurchaseUpgrade"), "ok");
    game.Frames(2);
    EXPECT_EQ(game.Shown("UpgradeTabBadge.mark"), "hidden");
}

TEST(UpgradeTabMark, ARowAtItsTopLevelDoesNotCount) {
    Harness game;
    game.Frames(2);
    game.Set("DataController.gold", "1" + std::string(60, '0'));
    game.Frames(2);
    EXPECT_EQ(game.Shown("UpgradeTabBadge.mark"), "shown");
    for (int i = 0; i < 8; ++i) {
        const std::string row = "UpgradeButton[" + std::to_string(i) + "]";
        game.Set(row + ".level", game.Get(row + ".maxlevel"));
    }
    game.Frames(2);
    EXPECT_EQ(game.Shown("UpgradeTabBadge.mark"), "hidden");
}

}  // namespace
}  // namespace grovanta
