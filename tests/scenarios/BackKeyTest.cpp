// The back key (Escape) closes the window in front, one a press, the way its
// own close control does; a popup whose only way out is its reward pays it;
// only with no window open does the key ask whether to quit. The window in
// front is the last one opened, and it is drawn on top.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/WindowStack.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// A driver line and the answer it must give.
struct Check {
    const char* line;
    const char* answer;
};

struct Case {
    const char* name;
    std::vector<const char*> open;               // driver lines that open the windows
    std::vector<std::vector<Check>> afterPress;  // what holds after each press of the key
};

const Case kCases[] = {
    {"the quit question closes as its No does",
     {"key Escape", "frames 2"},
     {{{"shown GM.ExitPanel", "hidden"}}}},
    {"the privacy policy, then the option window under it, then the question",
     {"call GM.OptionWindow_Open", "call GM.PrivacyLinkurl"},
     {{{"shown GM.Privacybar", "hidden"}, {"shown GM.OptionPanel", "shown"}},
      {{"shown GM.OptionPanel", "hidden"},
       {"get GM.OptionWindowbool", "false"},
       {"shown GM.ExitPanel", "hidden"}},
      {{"shown GM.ExitPanel", "shown"}}}},
    {"opened the other way round, the option window is in front",
     {"call GM.PrivacyLinkurl", "call GM.OptionWindow_Open"},
     {{{"shown GM.OptionPanel", "hidden"}, {"shown GM.Privacybar", "shown"}},
      {{"shown GM.Privacybar", "hidden"}, {"shown GM.ExitPanel", "hidden"}}}},
    {"the daily panel closes by its mark and today's gift still waits",
     {"call DailyRewardCtrl.MainPanelOn"},
     {{{"shown DailyRewardCtrl.DailyMainPanel", "hidden"},
       {"shown GM.ExitPanel", "hidden"},
       {"call DailyRewardCtrl.MainPanelOn", "ok"},
       {"shown DailyRewardCtrl.RewardBtn", "shown"}}}},
    {"the daily gift's panel takes the gift, then the daily panel closes",
     {"call DailyRewardCtrl.MainPanelOn", "call DailyRewardCtrl.RewardBtn_On"},
     {{{"shown DailyRewardCtrl.RewardPanel", "hidden"},
       {"get DataController.ItemBlue", "5"},
       {"shown DailyRewardCtrl.DailyMainPanel", "shown"}},
      {{"shown DailyRewardCtrl.DailyMainPanel", "hidden"}, {"shown GM.ExitPanel", "hidden"}}}},
    {"the level-up popup pays its plain reward",
     {"set MyLevelCtrl.RewardDia 4", "call MyLevelCtrl.LvupPopup"},
     {{{"shown MyLevelCtrl.TLvUpPanel", "hidden"},
       {"get DataController.Dia", "4"},
       {"shown GM.ExitPanel", "hidden"}}}},
    {"the item prompt closes as its No does",
     {"call GM.AdsPanelOpen 0"},
     {{{"shown GM.AdsPanel", "hidden"},
       {"get DataController.ItemBlue", "0"},
       {"shown GM.ExitPanel", "hidden"}}}},
    {"a video on screen takes the key as its skip",
     {"call GM.AdsPanelOpen 0", "frames 2", "call GM.AdsPanelVideo 0"},
     {{{"shown GM.AdsPanel", "shown"}, {"shown AdManager.VideoRewardPanel", "hidden"}},
      {{"shown GM.AdsPanel", "hidden"}, {"shown GM.ExitPanel", "hidden"}}}},
};

TEST(BackKey, ClosesTheWindowInFrontOneAPress) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Harness game(TutorialDone());
        FirstFrameWithPopupClosed(game);
        for (const char* line : c.open)
            ASSERT_EQ(game.Command(line).rfind("error", 0), std::string::npos) << line;
        for (size_t press = 0; press < c.afterPress.size(); ++press) {
            SCOPED_TRACE("press " + std::to_string(press + 1));
            game.Key("Escape");
            game.Frames(2);
            for (const Check& check : c.afterPress[press])
                EXPECT_EQ(game.Command(check.line), check.answer) << check.line;
        }
    }
}

TEST(BackKey, TheWindowInFrontIsDrawnOnTopOfItsSiblings) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    // The later one first in the scene, so only opening it last puts it on top.
    game.Call("GM.PrivacyLinkurl");
    game.Call("GM.OptionWindow_Open");
    auto& stack = platform::WindowStack::Of(game.Engine());
    ASSERT_NE(stack.Front(), nullptr);
    platform::SceneObject& front = stack.Front()->Object();
    EXPECT_EQ(front.name, "OptionPanel");
    platform::SceneObject* parent = front.Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetChild(parent->ChildCount() - 1), &front);
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// On the open sliding board the key closes the board's own window in front the
// way its close control does, and only with none open asks the board's question.
TEST(BackKey, OnTheSlidingBoardClosesItsWindowsOneAPress) {
    const struct {
        const char* open;
        const char* window;
    } windows[] = {
        {"call RB_GameManager.RegameBtn", "RB_GameManager.RegamePanel"},
        {"call RB_Stage_Ctrl.StageBtn_On", "RB_Stage_Ctrl.StagePanel"},
        {"call RB_GameManager.ItemUsePanel_On 1", "RB_GameManager.ItemUsePanel"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.open);
        Harness game(TutorialDone());
        game.Wait(1.2);
        game.Call("RB_GameManager.Ani_SlideFalse");
        game.Wait(0.7);
        game.Call("RB_ItemCtrl.TutoPanel_Off");
        ASSERT_EQ(game.Command(w.open), "ok");
        ASSERT_EQ(game.Shown(w.window), "shown");
        game.Key("Escape");
        game.Frames(2);
        EXPECT_EQ(game.Shown(w.window), "hidden");
        EXPECT_EQ(game.Shown("RB_GameManager.ExitPanel"), "hidden");
        game.Key("Escape");
        game.Frames(2);
        EXPECT_EQ(game.Shown("RB_GameManager.ExitPanel"), "shown");
        EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden");
    }
}

}  // namespace
}  // namespace grovanta
