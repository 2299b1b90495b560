/*
 * Checks the player's level: how experience fills the bar and raises the level, what a level-up
 * pays, and which hint or prompt follows it. AtLevel() writes a saved state before the game
 * starts, Experience() then adds points one by one, and the tests read the resulting texts, panels
 * and diamonds. The order matters: a level-up first shows its reward popup, and a hint or prompt
 * appears after the popup is answered. Many starts put the experience exactly at its threshold, so
 * that a single point causes the level-up.
 */
#include <gtest/gtest.h>

#include "platform/Browser.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Options for a start from a saved level, experience and threshold. The default for reviewed is 1,
// the stored mark of a completed tutorial; tests that need the review prompt on a level-up pass 0.
Harness::Options AtLevel(int32_t level, const std::string& current, const std::string& max,
                         int32_t reviewed = 1) {
    Harness::Options o;
    // Captures by copy, because the function is kept in the options and runs when the game starts,
    // after these parameters are gone.
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", reviewed);
        p.SetInt("MyLevel_level", level);
        p.SetString("MyLevel_current", current);
        p.SetString("MyLevel_max", max);
    };
    return o;
}

// One call is one point, as one created tree would give, so a threshold is crossed on an exact
// call.
void Experience(Harness& game, int points) {
    for (int i = 0; i < points; ++i) game.Call("MyLevelCtrl.PurchaseItem");
}

TEST(MyLevelCtrl, TheFourthTreeMakesLevelTwoAndTheBarFollowsTheExperience) {
    Harness game(AtLevel(1, "0", "3"));
    // 3 of 3 fills the bar to 100 but does not raise the level: the threshold must be passed, not
    // just reached.
    Experience(game, 3);
    EXPECT_EQ(game.Get("MyLevelCtrl.level"), "1");
    EXPECT_EQ(game.Get("MyLevelCtrl.currentText"), "3/3");
    EXPECT_EQ(game.Get("MyLevelCtrl.sliderValue"), "100");
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "hidden");
    // The fourth point passes 3. The experience is kept, not reset, and the threshold becomes 9,
    // so the bar shows 4 x 100 / 9 = 44.
    Experience(game, 1);
    EXPECT_EQ(game.Get("MyLevelCtrl.level"), "2");
    EXPECT_EQ(game.Get("MyLevelCtrl.levelText"), "Lv 2");
    EXPECT_EQ(game.Get("MyLevelCtrl.currentText"), "4/9");
    EXPECT_EQ(game.Get("MyLevelCtrl.sliderValue"), "44");
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "shown");
    EXPECT_EQ(game.Get("MyLevelCtrl.popupLvText"), "Level UP Lv.2");
    EXPECT_EQ(game.Get("MyLevelCtrl.TLvdiaText"), "x2");
    EXPECT_EQ(game.Command("pref get MyLevel_max"), "9");
}

TEST(MyLevelCtrl, TheBarShowsTheWholePercentOfTheThreshold) {
    Harness game(AtLevel(2, "5", "9"));
    // 5 x 100 / 9 is 55.6, shown as 55: the fraction is dropped, not rounded.
    EXPECT_EQ(game.Get("MyLevelCtrl.sliderValue"), "55");
    EXPECT_EQ(game.Get("MyLevelCtrl.currentText"), "5/9");
    game.Restart();
    EXPECT_EQ(game.Get("MyLevelCtrl.level"), "2");
    EXPECT_EQ(game.Get("MyLevelCtrl.current"), "5");
    EXPECT_EQ(game.Get("MyLevelCtrl.max"), "9");
}

// A level-up's diamonds: the OK pays them, the video doubles them.
struct PayCase {
    // The level before the level-up, whether the video is used, and the diamonds expected in
    // total, with the doubling already counted.
    const char* name;
    int32_t from;
    bool video;
    int32_t paid;
};
// googletest finds this by name and prints a failing case by its description, not as raw bytes.
void PrintTo(const PayCase& c, std::ostream* out) { *out << c.name; }

class LevelUpPay : public ::testing::TestWithParam<PayCase> {};

TEST_P(LevelUpPay, PaysTheNewLevelUpToFifteen) {
    const PayCase& c = GetParam();
    // 27 of 27 at whatever level, so the next point levels up and just one reward is measured.
    Harness game(AtLevel(c.from, "27", "27"));
    // The payment is checked as a difference, so the diamonds a start gives do not matter.
    const int32_t before = std::stoi(game.Get("DataController.Dia"));
    Experience(game, 1);
    ASSERT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "shown");
    if (c.video) {
        // Grants the video's reward directly, without playing one. The two first buttons must then
        // give way to the third, or the reward could be claimed in two ways.
        game.Call("MyLevelCtrl.Reward_LvupPopup");
        EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[0]"), "hidden");
        EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[1]"), "hidden");
        EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[2]"), "shown");
        EXPECT_EQ(game.Get("MyLevelCtrl.TLvdiaText"), std::string("x").append(std::to_string(c.paid)));
        game.Call("MyLevelCtrl.LvUpReward_ReOkBtn");
    } else {
        game.Call("MyLevelCtrl.LvUpReward_OkBtn");
    }
    // The payment is the new level, held at 15, then doubled by the video: 15 to 16 pays 15, and
    // 40 to 41 with the video pays 15 x 2 = 30.
    EXPECT_EQ(std::stoi(game.Get("DataController.Dia")) - before, c.paid);
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "hidden");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelUpPay,
                         ::testing::Values(PayCase{"1 to 2", 1, false, 2},
                                           PayCase{"1 to 2 with the video", 1, true, 4},
                                           PayCase{"14 to 15", 14, false, 15},
                                           PayCase{"15 to 16", 15, false, 15},
                                           PayCase{"40 to 41 with the video", 40, true, 30}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(MyLevelCtrl, TheVideoButtonsWatchedVideoDoublesTheDiamonds) {
    Harness game(AtLevel(1, "3", "3"));
    game.Frames(2);
    Experience(game, 1);
    // Here the popup's own button starts the video, so the doubled "x4" must arrive by itself once
    // the video has run within the wait.
    game.Call("MyLevelCtrl.LvUpReward_AdsBtn");
    game.Wait(3.5);
    EXPECT_EQ(game.Get("MyLevelCtrl.TLvdiaText"), "x4");
    EXPECT_EQ(game.Shown("MyLevelCtrl.TLvBtnList[2]"), "shown");
}

// What reaching a level shows besides the popup.
struct PromptCase {
    // The last four values are the states expected after the reward is accepted; child 0 of the
    // panel is the share prompt and child 1 the review prompt.
    const char* name;
    int32_t reached;
    int32_t reviewed;
    const char* finger;
    const char* panel;
    const char* share;
    const char* review;
};
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class LevelPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(LevelPrompt, ShowsTheHintOrThePromptOfItsLevel) {
    const PromptCase& c = GetParam();
    // Starts one level below with 1 of 1, so a single point reaches the level under test.
    Harness game(AtLevel(c.reached - 1, "1", "1", c.reviewed));
    game.Frames(1);
    game.Call("GM.TutoPanel_Off");  // the level-up waits for the tutorial of a player who never finished it
    Experience(game, 1);
    EXPECT_EQ(game.Get("MyLevelCtrl.level"), std::to_string(c.reached));
    // The reward comes first; a prompt waits for it, not stacked on it.
    ASSERT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "shown");
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel"), "hidden");
    game.Call("MyLevelCtrl.LvUpReward_OkBtn");
    EXPECT_EQ(game.Shown("MyLevelCtrl.MiniGameFinger"), c.finger);
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel"), c.panel);
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/0"), c.share);
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/1"), c.review);
}

// The share at level 7 appears even with the mark at 1, while the review prompts at 15, 30 and 40
// need it at 0; the two rows for level 15 differ in that mark alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPrompt,
    ::testing::Values(
        PromptCase{"level 3 points at the minigames", 3, 0, "shown", "hidden", "hidden", "hidden"},
        PromptCase{"level 4 shows nothing", 4, 0, "hidden", "hidden", "hidden", "hidden"},
        PromptCase{"level 7 asks for a share", 7, 1, "hidden", "shown", "shown", "hidden"},
        PromptCase{"level 15 asks for a review", 15, 0, "hidden", "shown", "hidden", "shown"},
        PromptCase{"level 15 after the tutorial asks nothing", 15, 1, "hidden", "hidden", "hidden", "hidden"},
        PromptCase{"level 30 asks for a review", 30, 0, "hidden", "shown", "hidden", "shown"},
        PromptCase{"level 40 asks for a review", 40, 0, "hidden", "shown", "hidden", "shown"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(MyLevelCtrl, ThePromptsButtonsOpenTheStorePageOrClose) {
    platform::RecordingBrowser browser;
    platform::ScopedBrowser scoped(browser);
    Harness::Options o = AtLevel(14, "1", "1", 0);
    o.settings = {{"storePageUrl", "https://example.org/grovanta"}};
    Harness game(o);
    game.Frames(1);
    game.Call("GM.TutoPanel_Off");  // the level-up waits for the tutorial of a player who never finished it
    Experience(game, 1);
    game.Call("MyLevelCtrl.LvUpReward_OkBtn");
    ASSERT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/1"), "shown");
    game.Call("MyLevelCtrl.Review_Yes");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "https://example.org/grovanta");
    // Yes opens the page but leaves the stored mark at the 0 it started with.
    EXPECT_EQ(game.Command("pref get ReviewYesCheck"), "0");
    game.Call("MyLevelCtrl.ShareReview_No");
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel"), "hidden");
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/1"), "hidden");
}

TEST(MyLevelCtrl, EveryTreeOfTheCreateButtonAndTheKeyMEarnExperience) {
    Harness game(AtLevel(1, "0", "3"));
    game.Wait(3);
    game.Call("TreeCoolMaker.TreeCoolMake");
    EXPECT_EQ(game.Get("MyLevelCtrl.current"), "1");
    // The key earns a point just as the button did, taking the experience from 1 to 2.
    game.Key("m");
    game.Frames(1);
    EXPECT_EQ(game.Get("MyLevelCtrl.current"), "2");
    EXPECT_EQ(game.Get("MyLevelCtrl.currentText"), "2/3");
}

TEST(MyLevelCtrl, TheDailyRewardsLastClaimOpensTheReviewPrompt) {
    // Level 1 with the mark at 1 would get no review prompt from a level-up; the daily reward's
    // path opens it regardless of both.
    Harness game(AtLevel(1, "0", "3", 1));
    game.Frames(1);
    game.Call("DataController.ReviewWindow_Open");
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/1"), "shown");
    EXPECT_EQ(game.Shown("MyLevelCtrl.ShareReviewPanel/0"), "hidden");
}

}  // namespace
}  // namespace grovanta
