/*
 * Plays the game through a Harness and checks its running statistics from two sides: the saved
 * Stat_ preferences, read with "pref get", and the text the statistics window shows. Each of these
 * tests builds a Harness of its own, lets time pass with Wait or Frames, and calls
 * StatisticsPanel.Open before it reads window text through Shows. The last test needs no game and
 * checks the play time formatting directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "forest/BoardTestSupport.h"
#include "minigames/StatisticsPanel.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The value the statistics window shows on `line`.
std::string Shows(Harness& game, StatisticsPanel::Line line) {
    // The enumerator's number is the index into values, so the order of Line has to match the
    // order in which the panel fills them.
    return game.Get("StatisticsPanel.values[" + std::to_string(static_cast<size_t>(line)) + "]");
}

TEST(StatisticsPanel, CountsPlantingsMergesAndVideosAndKeepsThemAcrossARestart) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Wait(0.6);
    // The planting must succeed, or the counts below would say nothing; hence ASSERT rather than
    // EXPECT.
    ASSERT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    game.Wait(0.3);
    EXPECT_EQ(game.Command("pref get Stat_TreesPlanted"), "1");
    ASSERT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    game.Wait(0.3);
    EXPECT_EQ(game.Command("pref get Stat_TreesPlanted"), "2");

    game.Call("AdManager.RewardVideo_1");
    game.Wait(3.5);
    EXPECT_EQ(game.Command("pref get Stat_VideosWatched"), "1");

    // The window read below has to get its numbers from what was saved before this point.
    game.Restart();
    game.Frames(1);
    game.Call("StatisticsPanel.Open");
    EXPECT_EQ(Shows(game, StatisticsPanel::TreesPlanted), "2");
    EXPECT_EQ(Shows(game, StatisticsPanel::VideosWatched), "1");
    // Two trees were planted but none merged, so the best tree is still level 1.
    EXPECT_EQ(Shows(game, StatisticsPanel::BestTree), "Lv 1  Seedling");
}

TEST(StatisticsPanel, AMergeByHandCountsOnceWithTheBoardItSaves) {
    // The first two numbers of an entry are the ones TilePoint takes below. The trees at 3,3 and
    // 5,4 are merged, and the one at 6,6 stays out of it.
    Harness game(boardtest::SavedBoard("3.3.1,5.4.1,6.6.1", 3));
    boardtest::Settle(game);
    platform::Vec2 from = game.TilePoint(3, 3), to = game.TilePoint(5, 4);
    game.Down(from.x, from.y);
    // A frame runs after each of press, move and release, so the game meets them as separate steps
    // of one drag.
    game.Frames(1);
    game.Move(to.x, to.y);
    game.Frames(1);
    game.Up(to.x, to.y);
    game.Frames(1);
    game.Wait(0.5);
    EXPECT_EQ(game.Command("pref get Stat_Merges"), "1");
    // Two level 1 trees make one of level 2, and the saved best level has to rise together with
    // the merge count.
    EXPECT_EQ(game.Command("pref get TreeLevelInt"), "2");
    game.Call("StatisticsPanel.Open");
    EXPECT_EQ(Shows(game, StatisticsPanel::Merges), "1");
    EXPECT_EQ(Shows(game, StatisticsPanel::BestTree), "Lv 2  Sprout");
}

// Play time and the leaves earned in all run on with the game's own seconds;
// spending leaves takes nothing from what was earned.
TEST(StatisticsPanel, PlayTimeAndLeavesEarnedFollowTheSecondsAndIgnoreSpending) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Wait(3725);
    game.Call("StatisticsPanel.Open");
    // 3725 seconds are 3600 + 2 * 60 + 5, hence 1:02:05.
    EXPECT_EQ(Shows(game, StatisticsPanel::PlayTime), "1:02:05");
    const std::string earned = game.Command("pref get Stat_LeavesEarned");
    // Nothing has been spent yet, so the balance and the total earned are still equal.
    EXPECT_EQ(earned, game.Get("DataController.gold"));
    // Emptying the balance stands in for spending. It also makes the balance after the next second
    // equal to that second's income.
    game.Set("DataController.gold", "0");
    game.Frames(1);
    EXPECT_EQ(game.Command("pref get Stat_LeavesEarned"), earned);
    // The next second's income goes to both.
    game.Wait(1);
    const long long income = std::stoll(game.Get("DataController.gold"));
    EXPECT_GT(income, 0);
    EXPECT_EQ(std::stoll(game.Command("pref get Stat_LeavesEarned")), std::stoll(earned) + income);
}

// Large counts show in the letter form of every other amount of the game.
TEST(StatisticsPanel, LargeCountsShowInTheGamesLetterForm) {
    Harness::Options o = TutorialDone();
    // Assigning prefill replaces any function the options already held, so this one writes each
    // preference the test relies on.
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("Stat_Merges", 1234567);
        // This amount is beyond the range of a 64-bit integer, so it is stored as text.
        p.SetString("Stat_LeavesEarned", "98765432109876543210");
    };
    Harness game(o);
    FirstFrameWithPopupClosed(game);
    game.Call("StatisticsPanel.Open");
    // The expected text comes from the game's own formatter, so the test holds even if the letters
    // change.
    EXPECT_EQ(Shows(game, StatisticsPanel::Merges),
              game.Call("BigIntegerCtrl_global.ChangeMoney", "1234567"));
    EXPECT_EQ(Shows(game, StatisticsPanel::LeavesEarned),
              game.Call("BigIntegerCtrl_global.ChangeMoney", "98765432109876543210"));
}

TEST(StatisticsPanel, TheWindowsOpenFromTheOptionWindowAndTheBackKeyClosesThemFirst) {
    for (const char* open : {"StatisticsPanel.Open", "StatisticsPanel.HelpOpen"}) {
        // A new game for each window keeps the first pass from leaving anything open for the
        // second.
        Harness game(TutorialDone());
        FirstFrameWithPopupClosed(game);
        game.Call("GM.OptionWindow_Open");
        game.Frames(1);
        game.Call(open);
        game.Frames(1);
        const std::string front = game.Get("WindowStack.Front");
        EXPECT_TRUE(front == "StatsPanel" || front == "HelpPanel") << open << ": " << front;
        game.Key("Escape");
        game.Frames(2);
        // One press closes just the front window; the option window beneath it stays open and its
        // flag stays true.
        EXPECT_EQ(game.Get("WindowStack.Front"), "OptionPanel") << open;
        EXPECT_EQ(game.Get("GM.OptionWindowbool"), "true") << open;
    }
}

// The box stacker's time is play time too.
TEST(StatisticsPanel, PlayTimeCountsOnInTheBoxStacker) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Wait(10);
    // Starting up takes time as well, so the count is read here rather than assumed to be 10.
    const int before = std::stoi(game.Command("pref get Stat_PlaySeconds"));
    game.Call("GM.BoxStackerOn");
    game.Frames(3);
    // Without the change of scene the 30 seconds would be counted elsewhere and prove nothing
    // about the box stacker.
    ASSERT_EQ(game.Command("scene"), "BoxStacker");
    game.Wait(30);
    EXPECT_GE(std::stoi(game.Command("pref get Stat_PlaySeconds")), before + 30);
}

TEST(StatisticsPanel, PlayTimeTextKeepsTwoDigitsForMinutesAndSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {61, "0:01:01"}, {3600, "1:00:00"}, {360000 + 599, "100:09:59"},
        {-5, "0:00:00"}};
    // Hours are neither padded nor wrapped: 360000 + 599 seconds give 100 hours, 9 minutes and 59
    // seconds. A negative time shows as zero.
    for (const Case& c : cases) EXPECT_EQ(StatisticsPanel::PlayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace grovanta
