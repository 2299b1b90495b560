/*
 * Plays the daily gifts through the headless game: when the panel opens, what a claim pays, and
 * how the day and the countdown move on. Most tests fill the store with a day and a countdown
 * start through OnDay, build a DailyGame whose fake server answers a chosen time, and let Settle
 * bring the start's requests to rest. They then press the buttons by driver calls and read labels,
 * counters and stored values. A claim takes two calls, one that opens the reward panel and its OK,
 * which pays. Days count from 0 in the store and the bars.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/CaseName.h"
#include "timers/DailyClockSupport.h"

namespace grovanta {
namespace {

using platform::DateTime;

const DateTime kStart{2024, 3, 1, 2, 0, 0};  // ten hours before the device's now

// The store of a player who is on `day` with the countdown running since `start`. Day counts from
// 0, so OnDay(0) is day 1 and OnDay(7) the eighth and last gift. The values are captured by copy,
// since the returned function runs after this one has ended.
auto OnDay(int32_t day, const DateTime& start = kStart) {
    return [day, start](platform::PreferenceStore& prefs) {
        prefs.SetString("WEBSever_Time", start.ToText());
        prefs.SetInt("GetDaily_Grovanta", day);
        // Past the tutorial and the first tree, so their panels are not in the way.
        prefs.SetInt("ReviewYesCheck", 1);
        prefs.SetInt("Seedling_isPurchased", 1);
    };
}

// The second is the earliest: a first start shows the tutorial and then the
// first tree's new level, and the gifts wait for both.
TEST(DailyRewardCtrl, FirstStartOpensThePanelWithDayOneToClaimOnceTheTutorialAndTheFirstTreeAreClosed) {
    DailyGame daily(kDeviceNow);
    Harness& game = *daily.game;
    // The panel is due a second into the run, so at 1.1 s it is the tutorial that holds it back,
    // not the time.
    game.Wait(1.1);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
    game.Call("GM.TutoPanel_Off");
    EXPECT_EQ(game.Shown("DataController.popupAni"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
    // No call closes the popup here: it goes away by itself within this wait, and the daily panel
    // follows without another press.
    game.Wait(2.6);
    EXPECT_EQ(game.Shown("DataController.popupAni"), "hidden");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardBtn"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.CloseBtn"), "hidden");
    EXPECT_EQ(game.Get("DailyRewardCtrl.GetrewardText"), "Get");
    EXPECT_EQ(game.Get("DailybarInfo[0].rewardcountText"), "x 5");
    // Index 7 is the last gift, the one paid in diamonds.
    EXPECT_EQ(game.Get("DailybarInfo[7].rewardcountText"), "x 100");
}

// A claim: the gift of the table for the day, doubled by the video, and the
// waiting label from 23 h 59 min in the language shown.
struct ClaimCase {
    const char* name;
    int32_t day;
    bool video;
    int32_t languageCode;
    const char* potions;
    const char* diamonds;
    const char* panelText;
    const char* label;
};
// gtest finds this by argument lookup and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class Claim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(Claim, GrantsTheDaysGiftAndRestartsTheCountdown) {
    const ClaimCase& c = GetParam();
    // 36000 s are ten hours, less than a day, so the start's check leaves the day as stored and
    // c.day is the one claimed.
    const DateTime serverNow = After(kStart, 36000);
    DailyGame daily(serverNow, [&](platform::PreferenceStore& prefs) {
        OnDay(c.day)(prefs);
        prefs.SetInt("LanguageCode_SAVE", c.languageCode);
    });
    Harness& game = *daily.game;
    daily.Settle();
    // Settle runs a few frames and 0.3 s; this second takes the game past the moment the panel
    // opens.
    game.Wait(1);
    ASSERT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
    // The amounts before the claim are taken off below, so the test does not depend on what the
    // game starts with.
    const int32_t blueBefore = std::stoi(game.Get("DataController.ItemBlue"));
    const int32_t diaBefore = std::stoi(game.Get("DataController.Dia"));
    // AdsReward stands for a video already watched, so no time passes for it here. The button that
    // plays one has its own test at the end.
    if (c.video)
        game.Call("DailyRewardCtrl.AdsReward");
    else
        game.Call("DailyRewardCtrl.RewardBtn_On");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardPanel"), "shown");
    EXPECT_EQ(game.Get("DailyRewardCtrl.RewardText"), c.panelText);
    // The server has moved on a little by the time of the claim.
    const DateTime claimedAt = After(serverNow, 125);
    // Set before the OK, because the request sent by the claim has to get the new time: 12:02:05
    // rather than 12:00:00.
    daily.server.Time(claimedAt);
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    ASSERT_TRUE(game.SettleRequests());
    game.Wait(0.3);
    EXPECT_EQ(std::stoi(game.Get("DataController.ItemBlue")) - blueBefore, std::stoi(c.potions));
    EXPECT_EQ(std::stoi(game.Get("DataController.Dia")) - diaBefore, std::stoi(c.diamonds));
    // More than ten hours after kStart, a label of 23 h 59 min shows that the countdown began
    // again at the claim. The stored time below says the same to the second.
    EXPECT_EQ(daily.Label(), c.label);
    EXPECT_EQ(daily.Stored(), claimedAt.ToText());
    EXPECT_EQ(game.Get("DailybarInfo[" + std::to_string(c.day) + "].rewardType"), "1");
    // The bars count from 0 and the stored keys from 1: for c.day 6 the bar is DailybarInfo[6] and
    // the key "Day 7_Typeint". A 1 marks the day as taken.
    EXPECT_EQ(game.Prefs().GetInt("Day " + std::to_string(c.day + 1) + "_Typeint", 0), 1);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardPanel"), "hidden");
}

// The video cases hold doubled amounts: 5 becomes 10 on day 1, and the 80 on day 7 is twice 40.
// Test names in gtest may not contain spaces, so the readable names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Days, Claim,
                         ::testing::Values(ClaimCase{"day 1 in English", 0, false, 200, "5", "0", "x 5",
                                                     "23H 59M remain..."},
                                           ClaimCase{"day 1 with the video in Korean", 0, true, 23, "10", "0",
                                                     "x 10", "23시 59분 남음..."},
                                           ClaimCase{"day 4 in Japanese shows the English countdown", 3,
                                                     false, 22, "20", "0", "x 20", "23H 59M remain..."},
                                           ClaimCase{"day 7 with the video", 6, true, 200, "80", "0", "x 80",
                                                     "23H 59M remain..."}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(DailyRewardCtrl, TheLastClaimClosesTheLadderAndOpensTheReview) {
    DailyGame daily(After(kStart, 36000), OnDay(7));
    Harness& game = *daily.game;
    daily.Settle();
    game.Wait(1);
    game.Call("DailyRewardCtrl.AdsReward");
    // Twice the 100 of the last bar, with icon 1 in place of icon 0 because the gift is diamonds.
    EXPECT_EQ(game.Get("DailyRewardCtrl.RewardText"), "x 200");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardIcon[1]"), "shown");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardIcon[0]"), "hidden");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    EXPECT_EQ(game.Get("DataController.Dia"), "200");
    // The last claim moves the day on to 8 at once, with no frame run and no day gone by.
    EXPECT_EQ(daily.Day(), "8");
    ASSERT_TRUE(game.SettleRequests());

    // Counted after the claim's own requests have settled, so a rise could come from the new run
    // alone. At day 8 the game asks the server nothing.
    const int before = daily.server.Count();
    game.Restart();
    game.Wait(2);
    EXPECT_EQ(daily.server.Count(), before);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
}

TEST(DailyRewardCtrl, ADayIsPaidOnce) {
    DailyGame daily(After(kStart, 36000), OnDay(1));
    Harness& game = *daily.game;
    daily.Settle();
    game.Call("DailyRewardCtrl.RewardBtn_On");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    // Day index 1 pays 10 potions; a second payment would show as 20 or more.
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "10");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardBtn"), "hidden");
    // A video finished afterwards opens the reward panel, but its OK pays nothing.
    game.Call("DailyRewardCtrl.AdsReward");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "10");
}

// The bars read their stored state only once the panel has shown; a claim
// before that (here through the driver, at every start before the panel
// opens) asks the store, and the day is paid once over three runs.
TEST(DailyRewardCtrl, AClaimBeforeThePanelHasShownPaysADayTakenAlreadyNothing) {
    // A plain Harness: no time server is asked, and dailyPanel stays false, so the panel counts as
    // opened already and does not open by itself.
    Harness::Options options;
    options.prefill = OnDay(0);
    Harness game(options);
    for (int run = 0; run < 3; ++run) {
        // Restart keeps the store and does not run the prefill again. The 5 potions seen in runs 1
        // and 2 are those paid in run 0; a day paid anew would make them 10 and then 15.
        if (run > 0) game.Restart();
        game.Frames(1);
        ASSERT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
        game.Call("DailyRewardCtrl.RewardBtn_On");
        game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
        EXPECT_EQ(game.Get("DataController.ItemBlue"), "5") << "run " << run;
        EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardPanel"), "hidden");
    }
}

TEST(DailyRewardCtrl, AMissedDayStaysUnclaimedAndTheNextCanBeClaimed) {
    // Two whole days have gone by, yet the day moves one step, from 2 to 3.
    DailyGame daily(After(kStart, 2 * 86400), OnDay(2));
    Harness& game = *daily.game;
    daily.Settle();
    game.Wait(1);
    EXPECT_EQ(daily.Day(), "3");
    EXPECT_EQ(game.Get("DailybarInfo[2].rewardType"), "0");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardBtn"), "shown");
    game.Call("DailyRewardCtrl.RewardBtn_On");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "20");
    EXPECT_EQ(game.Get("DailybarInfo[3].rewardType"), "1");
    // Claiming bar 3 leaves the missed bar 2 as it was.
    EXPECT_EQ(game.Get("DailybarInfo[2].rewardType"), "0");
}

TEST(DailyRewardCtrl, AnAdvanceToEightBeforeThePanelOpensKeepsItHidden) {
    // Exactly 86400 s after the start is enough for the next day, and from 7 that leads past the
    // last gift.
    DailyGame daily(After(kStart, 86400), OnDay(7));
    Harness& game = *daily.game;
    game.Frames(1);
    ASSERT_TRUE(game.SettleRequests());
    EXPECT_EQ(daily.Day(), "8");
    // Long enough to pass the second at which the panel would have opened.
    game.Wait(1.5);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
}

TEST(DailyRewardCtrl, ThePanelOpensByItselfOncePerRun) {
    DailyGame daily(After(kStart, 36000), OnDay(1));
    Harness& game = *daily.game;
    daily.Settle();
    game.Wait(1);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
    // Closed without a claim, so the gift is still there and cannot be the reason the panel stays
    // away below.
    game.Call("DailyRewardCtrl.CloseBtn_Close");
    // Back from a minigame: the same run, the scene built anew.
    game.Engine().LoadSceneNow("Play_01");
    game.Wait(2);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
    // A relaunch is a new run, and the panel may open by itself again.
    game.Restart();
    game.Wait(1.1);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
}

TEST(DailyRewardCtrl, WithoutAServerTheDaysGiftCanStillBeTaken) {
    platform::ScopedLogCapture log;
    // The server is there but answers each request with 503, as its last reply is repeated. The
    // short timeout bounds the wait for an answer.
    DailyGame daily({{"", 503}}, OnDay(4), 0.2);
    Harness& game = *daily.game;
    daily.Settle();
    game.Wait(1);
    game.Call("DailyRewardCtrl.RewardBtn_On");
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    ASSERT_TRUE(game.SettleRequests());
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "25");
    // The gift is paid, but without a server time neither the day nor the stored start of the
    // countdown changes; the device's clock is not written in its place.
    EXPECT_EQ(daily.Day(), "4");
    EXPECT_EQ(daily.Stored(), kStart.ToText());
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

TEST(DailyRewardCtrl, TheVideoButtonsWatchedVideoDoublesTheGift) {
    DailyGame daily(After(kStart, 36000), OnDay(0));
    Harness& game = *daily.game;
    daily.Settle();
    game.Wait(1);
    // Goes the player's way, through the button and the playing video, where the tests above call
    // AdsReward directly.
    game.Call("DailyRewardCtrl.DailyAdsBtn");
    // The video plays three seconds of game time; its reward comes the frame after.
    game.Wait(3.5);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardPanel"), "shown");
    EXPECT_EQ(game.Get("DailyRewardCtrl.RewardText"), "x 10");
    // The video opens the reward panel with the doubled amount, 2 x 5; the potions are paid by
    // this OK.
    game.Call("DailyRewardCtrl.RewardPanelBtn_OK");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "10");
}

}  // namespace
}  // namespace grovanta
