// The panels a start opens by itself come one at a time: the tutorial (with
// the first tree's picture beside it), the daily gifts, the offer of the
// leaves earned while away and a level-up earned meanwhile. Each waits while
// another is up and opens when that one is closed, never before its own
// moment; those waiting together open in that order; and nothing a panel
// offers is lost by waiting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::DateTime;
using platform::PreferenceStore;

// Two in the morning: the last run ended at nine the evening before.
const DateTime kNow{2024, 3, 2, 2, 0, 0};
constexpr int64_t kFiveHours = 5 * 3600;

// The start panels by letter, in the order the answers list them.
struct Panel {
    char letter;
    const char* path;
};
const Panel kPanels[] = {{'T', "GM.TutoPanel"},
                         {'P', "DataController.popupAni"},
                         {'D', "DailyRewardCtrl.DailyMainPanel"},
                         {'O', "OfflineTimerCtrl.gameObject/0"},
                         {'L', "MyLevelCtrl.TLvUpPanel"}};

// The letters of the start panels up now, e.g. "TP".
std::string Showing(Harness& game) {
    std::string up;
    for (const Panel& p : kPanels)
        if (game.Shown(p.path) == "shown") up += p.letter;
    return up;
}

enum class Before {
    FirstStart,
    BackAfterTheTutorial,
    BackInTheTutorial,
    BackWithALevelDue,
    BackWithinTheHour
};

Harness::Options Start(Before before) {
    Harness::Options o;
    o.now = kNow;
    o.dailyPanel = true;
    o.prefill = [before](PreferenceStore& p) {
        if (before == Before::FirstStart) return;
        // A returning player: the first tree's row open, one level-1 tree paying 10 a second.
        p.SetInt("Seedling_isPurchased", 1);
        p.SetString("TileList", "1.1.1");
        p.SetInt("ObjChildCount", 1);
        p.SetString("OfflineTimerStr",
                    kNow.AddSeconds(before == Before::BackWithinTheHour ? -600 : -kFiveHours).ToText());
        if (before != Before::BackInTheTutorial) p.SetInt("ReviewYesCheck", 1);
        if (before == Before::BackWithALevelDue) {
            p.SetString("MyLevel_current", "3");
            p.SetString("MyLevel_max", "3");
        }
    };
    return o;
}

// A driver line, then the start panels that are up after it.
struct Step {
    const char* line;
    const char* showing;
};

struct StartCase {
    const char* name;
    Before before;
    std::vector<Step> steps;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartPanelOrder : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPanelOrder, OneAtATimeEachWhenTheOneBeforeIsClosed) {
    const StartCase& c = GetParam();
    Harness game(Start(c.before));
    game.Frames(1);
    int n = 0;
    for (const Step& s : c.steps) {
        ASSERT_EQ(game.Command(s.line).rfind("error:", 0), std::string::npos) << s.line;
        EXPECT_EQ(Showing(game), s.showing) << "step " << n << ": " << s.line;
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartPanelOrder,
    ::testing::Values(
        StartCase{"a first start: the tutorial and the first tree, the daily gifts after both",
                  Before::FirstStart,
                  {{"frames 1", "TP"},
                   {"wait 1.1", "TP"},
                   {"call GM.TutoPanel_Off", "P"},
                   {"wait 1.5", "D"},
                   {"call DailyRewardCtrl.CloseBtn_Close", ""},
                   {"wait 5", ""}}},
        StartCase{"a first start whose tutorial outlasts the first tree",
                  Before::FirstStart,
                  {{"wait 3", "T"}, {"call GM.TutoPanel_Off", "D"}}},
        StartCase{"back after five hours: the offer at once, the daily gifts once it is taken",
                  Before::BackAfterTheTutorial,
                  {{"wait 1.1", "O"},
                   {"call OfflineTimerCtrl.OffPanel_Off", "D"},
                   {"call DailyRewardCtrl.CloseBtn_Close", ""},
                   {"wait 5", ""}}},
        StartCase{"back after five hours within the tutorial: the tutorial, the daily gifts, the offer",
                  Before::BackInTheTutorial,
                  {{"wait 1.1", "T"},
                   {"call GM.TutoPanel_Off", "D"},
                   {"call DailyRewardCtrl.CloseBtn_Close", "O"},
                   {"wait 1.1", "O"},
                   {"call OfflineTimerCtrl.OffPanel_Off", ""}}},
        StartCase{"a level-up earned under the offer comes after the daily gifts",
                  Before::BackWithALevelDue,
                  {{"wait 0.5", "O"},
                   {"call TreeCoolMaker.TreeCoolMake", "O"},
                   {"wait 0.6", "O"},
                   {"call OfflineTimerCtrl.OffPanel_Off", "D"},
                   {"call DailyRewardCtrl.CloseBtn_Close", "L"},
                   {"call MyLevelCtrl.LvUpReward_OkBtn", ""}}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(StartPanels, TheOfferHeldBackByTheDailyGiftsStillPaysItsTwentyMinutes) {
    Harness game(Start(Before::BackInTheTutorial));
    game.Wait(1.1);
    game.Call("GM.TutoPanel_Off");
    // The gifts are taken with no time server ever answering.
    ASSERT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
    const int blue = std::stoi(game.Get("DataController.ItemBlue"));
    game.Call("DailyRewardCtrl.RewardBtn_On");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    EXPECT_EQ(std::stoi(game.Get("DataController.ItemBlue")) - blue, 5);
    game.Call("DailyRewardCtrl.CloseBtn_Close");

    // The amount is set a second after the offer shows, from the income then.
    ASSERT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.AmountsSet"), "false");
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown") << "nothing to take before its amount";
    game.Wait(1.1);
    EXPECT_EQ(game.Get("OfflineTimerCtrl.BigB"), "12000");
    const long long before = std::stoll(game.Get("DataController.gold"));
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    EXPECT_EQ(std::stoll(game.Get("DataController.gold")) - before, 12000);
    EXPECT_EQ(game.Command("pref get OfflineRewardPending"), "<none>");
}

TEST(StartPanels, AnOfferStillWaitingWhenTheGameEndsIsOfferedAtTheNextStart) {
    Harness game(Start(Before::BackInTheTutorial));
    game.Wait(1.1);
    ASSERT_EQ(Showing(game), "T");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), "true");
    game.Restart();
    game.Frames(1);
    // The tutorial comes back first. Closed before the daily gifts' second,
    // it lets the offer in at once, and the gifts wait for the offer.
    EXPECT_EQ(Showing(game), "T");
    game.Call("GM.TutoPanel_Off");
    EXPECT_EQ(Showing(game), "O");
    game.Wait(1.1);
    EXPECT_EQ(Showing(game), "O");
    const long long before = std::stoll(game.Get("DataController.gold"));
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    EXPECT_EQ(std::stoll(game.Get("DataController.gold")) - before, 12000);
    EXPECT_EQ(Showing(game), "D");
}

TEST(StartPanels, ALevelUpHeldBackPaysTheDiamondsOfItsLevel) {
    Harness game(Start(Before::BackWithALevelDue));
    game.Wait(0.5);
    const int dia = std::stoi(game.Get("DataController.Dia"));
    game.Call("TreeCoolMaker.TreeCoolMake");
    EXPECT_EQ(game.Get("MyLevelCtrl.level"), "2");
    game.Wait(1.1);
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    game.Call("DailyRewardCtrl.CloseBtn_Close");
    ASSERT_EQ(Showing(game), "L");
    EXPECT_EQ(game.Get("MyLevelCtrl.popupLvText"), "Level UP Lv.2");
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[0]"), "shown");
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[2]"), "hidden");
    game.Call("MyLevelCtrl.LvUpReward_OkBtn");
    EXPECT_EQ(std::stoi(game.Get("DataController.Dia")) - dia, 2);
}

TEST(StartPanels, OutsideAStartALevelUpAndANewTreeLevelShowAtOnce) {
    Harness game(Start(Before::BackWithALevelDue));
    game.Wait(1.1);
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    game.Call("DailyRewardCtrl.CloseBtn_Close");
    ASSERT_EQ(Showing(game), "");
    game.Call("MyLevelCtrl.PurchaseItem");
    EXPECT_EQ(Showing(game), "L");
    game.Command("call DataController.ItemButtonsCount 0 1 1");
    EXPECT_EQ(Showing(game), "PL");
}

TEST(StartPanels, TheTutorialReplayedFromTheOptionsHoldsTheDailyGiftsBack) {
    Harness game(Start(Before::BackWithinTheHour));
    game.Wait(0.5);
    ASSERT_EQ(Showing(game), "");
    game.Call("GM.OptionWindow_Open");
    game.Call("GM.TutoOpen");
    game.Wait(0.6);
    ASSERT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
    game.Call("GM.TutoPanel_Off");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
}

}  // namespace
}  // namespace grovanta
