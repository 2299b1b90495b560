/*
 * Runs the game in a test harness with a chosen preference store and clock, and checks how
 * charges, keys and countdowns refill with time. A case writes counters and interval starts into
 * the store, lets a frame run so that the start of the scene settles the time away, then reads
 * live fields, stored preferences or shown texts. Others press a key's use during play and look at
 * the start moment, the ad count or the request that follows. Stored starts are texts of whole
 * seconds while the clock carries fractions, so several expected values depend on which side drops
 * the fraction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Services.h"
#include "forest/CoolTimer.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "support/KeyTimersStarted.h"
#include "timers/BoxGameMakeTimer_Ctrl.h"
#include "timers/RefillTimer.h"

namespace grovanta {
namespace {

using platform::DateTime;

// The harness's default moment, a whole second. Expected start texts are built from it, so they
// match only while a test leaves the date of its options alone; the box game test sets its own
// date and compares no text with this one.
const DateTime kNow = Harness::Options{}.now;

// Counts backwards: Ago(40) is the text of the moment 40 s before kNow. Starts that lie in the
// future are written with AddSeconds directly.
std::string Ago(int64_t seconds) { return kNow.AddSeconds(-seconds).ToText(); }

// A store from an earlier run with these values, the harness's moment being now.
Harness::Options Stored(std::vector<std::pair<std::string, int>> ints,
                        std::vector<std::pair<std::string, std::string>> texts) {
    // The old prefill is copied before it is replaced, because the new one calls it. The new one
    // also holds its own copies of both lists, so it stays valid after this function has returned.
    Harness::Options o = TutorialDone();
    auto base = o.prefill;
    o.prefill = [=](platform::PreferenceStore& p) {
        base(p);
        // The order matters: the case's own values are written last, so they replace what the two
        // steps before them stored under the same key.
        KeyTimersStarted(p);
        for (const auto& [key, value] : ints) p.SetInt(key, value);
        for (const auto& [key, value] : texts) p.SetString(key, value);
    };
    return o;
}

// The charges and auto items the start of the scene adds for the time away.
TEST(ChargeTimers, AddOneKeyPerWholeIntervalAwayAtMostFiftyAndRestartTheInterval) {
    // Each case names the counter to read and the preference that holds its interval's start. The
    // start expected afterwards tells the two outcomes apart: now when the interval was restarted,
    // the old text when it was left running.
    struct Case {
        const char* name;
        const char* counter;
        std::vector<std::pair<std::string, int>> ints;
        std::vector<std::pair<std::string, std::string>> texts;
        const char* expected;
        const char* startKey;
        std::string expectedStart;
    };
    // Whole intervals are counted and the rest dropped: 40 s at 15 s is 2, and the start becomes
    // now, not 10 s ago. 1200 s would be 80 intervals, but one return adds at most 50. 3600 s
    // would be 240, and the counter still stops at its cap of 3. For auto items, 300 s at 120 s
    // gives 2. With less than one interval gone, a full counter or a start in the future, the
    // stored text stays as it was.
    const Case cases[] = {
        {"40 s away at 15 s: 2 added, the 10 s left over lost",
         "currentCoolTree",
         {{"currentCoolTree", 0}},
         {{"KEYTimerStr", Ago(40)}},
         "2",
         "KEYTimerStr",
         kNow.ToText()},
        {"20 minutes away with a cap of 100: 50 added",
         "currentCoolTree",
         {{"currentCoolTree", 0}, {"maxCoolTree", 100}},
         {{"KEYTimerStr", Ago(1200)}},
         "50",
         "KEYTimerStr",
         kNow.ToText()},
        {"an hour away with a cap of 3: the cap",
         "currentCoolTree",
         {{"currentCoolTree", 1}},
         {{"KEYTimerStr", Ago(3600)}},
         "3",
         "KEYTimerStr",
         kNow.ToText()},
        {"exactly one interval away: one",
         "currentCoolTree",
         {{"currentCoolTree", 0}},
         {{"KEYTimerStr", Ago(15)}},
         "1",
         "KEYTimerStr",
         kNow.ToText()},
        {"exactly three intervals away with a cap of 5: three",
         "currentCoolTree",
         {{"currentCoolTree", 0}, {"maxCoolTree", 5}},
         {{"KEYTimerStr", Ago(45)}},
         "3",
         "KEYTimerStr",
         kNow.ToText()},
        {"10 s away: nothing yet, the interval keeps running",
         "currentCoolTree",
         {{"currentCoolTree", 1}},
         {{"KEYTimerStr", Ago(10)}},
         "1",
         "KEYTimerStr",
         Ago(10)},
        {"auto items 5 minutes away at 120 s",
         "AutoItem",
         {{"AutoItem", 0}, {"MaxAutoItem", 5}},
         {{"AutoKEYTimerStr", Ago(300)}},
         "2",
         "AutoKEYTimerStr",
         kNow.ToText()},
        {"a clock one hour behind adds nothing",
         "currentCoolTree",
         {{"currentCoolTree", 0}},
         {{"KEYTimerStr", kNow.AddSeconds(3600).ToText()}},
         "0",
         "KEYTimerStr",
         kNow.AddSeconds(3600).ToText()},
        {"full charges leave the stored start alone",
         "currentCoolTree",
         {{"currentCoolTree", 3}},
         {{"KEYTimerStr", Ago(9000)}},
         "3",
         "KEYTimerStr",
         Ago(9000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness game(Stored(c.ints, c.texts));
        // One frame is enough for the start of the scene to add what the time away earned.
        game.Frames(1);
        EXPECT_EQ(game.Get(std::string("DataController.") + c.counter), c.expected);
        EXPECT_EQ(game.Command(std::string("pref get ") + c.startKey), c.expectedStart);
    }
}

// The device clock keeps the part of a second, and so does the time away:
// the stored start is a whole second, the moment of the check is not.
TEST(ChargeTimers, CountThePartOfASecondOfTheTimeAway) {
    // A tick is a ten-millionth of a second, so 7'000'000 is 0.7 s. A start 14 s back gives 14.7
    // s, past 14.5; counted in whole seconds it would be 14 and give nothing. In the last case
    // 29.85 s just passes two intervals of 14.9 s, which is 29.8.
    const struct {
        const char* name;
        float interval;
        int64_t storedAgo;
        int32_t ticks;  // of the check's moment past its second
        const char* charges;
    } cases[] = {
        {"14.7 s away at 14.5 s: one", 14.5f, 14, 7'000'000, "1"},
        {"14.4 s away at 14.5 s: none yet", 14.5f, 14, 4'000'000, "0"},
        {"29.85 s away at 14.9 s: two", 14.9f, 29, 8'500'000, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness::Options o = Stored({{"currentCoolTree", 0}}, {{"KEYTimerStr", Ago(c.storedAgo)}});
        auto stored = o.prefill;
        // Runs the stored prefill first, so the case's interval is the value that remains.
        o.prefill = [stored, c](platform::PreferenceStore& p) {
            stored(p);
            p.SetFloat("cool_DownTime", c.interval);
        };
        // Moves only the moment of the check. The start text was built from kNow and keeps its
        // whole second.
        o.now.tick = c.ticks;
        Harness game(o);
        game.Frames(1);
        EXPECT_EQ(game.Get("DataController.currentCoolTree"), c.charges);
    }
}

// Default options, without the finished tutorial the other tests begin with. The counters begin
// full, and yet each interval's start is written as well, so a later start has a valid moment to
// measure from.
TEST(ChargeTimers, AFirstStartFillsTheCountersAndStartsEveryInterval) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    EXPECT_EQ(game.Get("DataController.AutoItem"), "2");
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "1");
    for (const char* key : {"KEYTimerStr", "AutoKEYTimerStr", "BoxGameKEYTimerStr", "KEYTimerRoulette",
                            "KEYTimerBoxMini", "KEYTimerGiftbox"})
        EXPECT_EQ(game.Command(std::string("pref get ") + key), kNow.ToText()) << key;
    EXPECT_EQ(game.Command("pref get KEY_COUNTRoulette"), "1");
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "3");
}

// Unlike the gift box, whose start moves only when a full count is first used, a tree or an auto
// item sets its start to the moment of use.
TEST(ChargeTimers, EveryTreeMadeAndAutoItemUsedRestartsItsInterval) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Wait(0.5);  // until the board can plant, the create button takes no press
    // The clock is already a little past kNow after the wait, but the stored text drops the part
    // of a second, so exactly 100 s is expected.
    game.Clock().Advance(100);
    game.Call("TreeCoolMaker.TreeCoolMake");
    EXPECT_EQ(game.Command("pref get KEYTimerStr"), kNow.AddSeconds(100).ToText());
    game.Call("ForLoopCtrl.AutoItemOn");
    EXPECT_EQ(game.Command("pref get AutoKEYTimerStr"), kNow.AddSeconds(100).ToText());
}

// A start text that is not a moment gives no keys, one log line, and a valid text in its place.
TEST(ChargeTimers, AStartTextThatIsNoMomentStartsTheIntervalAnew) {
    // Has to exist before the harness does, since the line is logged while the scene starts.
    platform::ScopedLogCapture log;
    Harness game(Stored({{"currentCoolTree", 0}}, {{"KEYTimerStr", "yesterday at noon"}}));
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "0");
    EXPECT_EQ(game.Command("pref get KEYTimerStr"), kNow.ToText());
    EXPECT_EQ(log.CountContaining("\"KEYTimerStr\" holds \"yesterday at noon\", not a date-time"), 1);
}

// The key is used at 10:00 with an interval of 3600 s. At 10:30 only 1800 s are gone, so the start
// of the scene gives nothing back and the countdown goes on; at 11:00 one whole interval has
// passed.
TEST(BoxGameMakeTimer, AKeyUsedAtTenIsNotBackAtHalfPastAndTheBarResumes) {
    Harness::Options o = TutorialDone();
    o.now = {2024, 3, 1, 10, 0, 0};
    Harness game(o);
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Get("DataController.BoxGameKey"), "1");
    game.Call("BoxGameMakeTimer_Ctrl.KeyUse");
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "0");
    // The clock is moved before the restart, because the time away is measured when the scene
    // starts again.
    game.Command("clock set \"2024-03-01 10:30:00\"");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "0");
    EXPECT_EQ(game.Get("BoxGameMakeTimer_Ctrl.KeyTimer_Play"), "true");
    // The key bar on the minigame button goes on from the half hour gone, not from nothing.
    EXPECT_EQ(game.Shown("BoxGameMakeTimer_Ctrl.CoolTimer"), "shown");
    // Half of the 3600 s. The tolerance leaves room for the frame that runs after the restart.
    EXPECT_NEAR(std::stod(game.Get("BoxGameCooltimer.updateTime")), 1800, 0.1);
    EXPECT_EQ(game.Get("BoxGameMakeTimer_Ctrl.MaxTime"), "3600");
    // An hour after the use, the key is back.
    game.Command("clock set \"2024-03-01 11:00:00\"");
    // Exactly one interval after the use is enough, as with the charges: the limit itself counts
    // as reached.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "1");
}

// With no key left, the same press that would spend one opens the panel under index 3 of the ads
// panel instead.
TEST(BoxGameMakeTimer, WithoutAKeyTheButtonOffersTheMinigameVideo) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Set("DataController.BoxGameKey", "0");
    game.Call("BoxGameMakeTimer_Ctrl.KeyUse");
    EXPECT_EQ(game.Shown("GM.AdsPanel/3"), "shown");
}

// Writes down what the roulette is asked.
struct RouletteRecorder : Roulette {
    // Kept in the order of the calls, so a test compares the whole sequence and an extra or
    // missing request fails it.
    std::vector<std::string> asks;
    // Not recorded, so closing the window does not appear among the requests a test compares.
    void RouleWindowOff(bool& open) override { open = false; }
    void AdsVideoing() override { asks.push_back("AdsVideoing"); }
    void SpinWheel() override { asks.push_back("SpinWheel"); }
    void ShowAdLimit() override { asks.push_back("ShowAdLimit"); }
    void OfferVideoSpin() override { asks.push_back("OfferVideoSpin"); }
};

// Two limits apply to a spin: a key must be there, and the day's count must be below AdsMaxcount.
// Setting the key back to 1 before each later press leaves the second limit alone to refuse the
// sixth.
TEST(RouleTimer, TheSixthSpinOfADayIsRefusedEvenWithAKeyFromAVideo) {
    RouletteRecorder roulette;
    Harness::Options o = TutorialDone();
    // The service is connected by reference, so the recorder is declared before the harness and
    // outlives it.
    o.connectServices = [&](SceneServices& s) { s.roulette.Connect(roulette); };
    Harness game(o);
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Get("RouleTimer_Ctrl.Maxcount"), "1");
    ASSERT_EQ(game.Get("RouleTimer_Ctrl.AdsMaxcount"), "5");
    for (int spin = 0; spin < 6; ++spin) {
        // Each spin after the first is one a video gave back.
        if (spin > 0) {
            ASSERT_EQ(game.Set("RouleTimer_Ctrl.Keycount", "1"), "ok");
        }
        game.Call("RouleTimer_Ctrl.KeyUse");
    }
    EXPECT_EQ(roulette.asks, (std::vector<std::string>{"SpinWheel", "SpinWheel", "SpinWheel", "SpinWheel",
                                                       "SpinWheel", "ShowAdLimit"}));
    // The refused press spends nothing: the key set just before it is still there, and the count
    // stays at 5 of 5.
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.Keycount"), "1");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.Adscount"), "5");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.bar_0countText"), "viewing restrictions 5/5");
}

// Starts 86398 s into a day of 86400, so 2 s are left and the refill happens during the wait of 3
// s. The same refill gives the key back and clears the ad count, and the text changes from a
// countdown to Full.
TEST(RouleTimer, ADayAfterTheRefillTheSpinAndTheAdCountComeBack) {
    Harness game(
        Stored({{"KEY_COUNTRoulette", 0}, {"ADS_COUNTRoulette", 3}}, {{"KEYTimerRoulette", Ago(86398)}}));
    game.Frames(1);
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), "00:00:02");
    game.Wait(3);
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.Keycount"), "1");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.Adscount"), "0");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), "Full");
}

// A start 3600 s ahead leaves 86400 + 3600 = 90000 s to run. The text drops whole days, so it
// reads one hour although 25 remain. The warning is logged once, not at each tick.
TEST(RouleTimer, AClockOneHourBehindAddsNoSpinAndCountsDown25HoursAsOne) {
    platform::ScopedLogCapture log;
    Harness game(Stored({{"KEY_COUNTRoulette", 0}}, {{"KEYTimerRoulette", kNow.AddSeconds(3600).ToText()}}));
    game.Frames(1);
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.Keycount"), "0");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), "01:00:00");
    // Once a second, each tick reading the device clock of its frame, a part
    // of a second past its last whole one: 89996.9 s left read 00:59:56.
    game.Wait(4.5);
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), "00:59:56");
    EXPECT_EQ(log.CountContaining("RouleTimer_Ctrl: the interval began 3600 s from now"), 1) << "said once";
}

// The countdown shows the whole hours, minutes and seconds of what is left,
// the part of a second counted: nothing is rounded up.
TEST(RouleTimer, TheCountdownCountsThePartOfASecond) {
    // 86400 - 3630.5 leaves 82769.5 s, shown as 22:59:29. In the second case the start is 3631 s
    // ahead of the whole second and the check comes 0.5 s later, so 90030.5 s are left; without
    // the whole day that is 3630.5 s, shown as 01:00:30.
    const struct {
        const char* name;
        std::string stored;  // KEYTimerRoulette
        int32_t ticks;       // of the start's moment past its second
        const char* text;
    } cases[] = {
        {"3630.5 s into the day", Ago(3630), 5'000'000, "22:59:29"},
        {"the clock 3630.5 s behind the stored start", kNow.AddSeconds(3631).ToText(), 5'000'000, "01:00:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness::Options o = Stored({{"KEY_COUNTRoulette", 0}}, {{"KEYTimerRoulette", c.stored}});
        o.now.tick = c.ticks;
        Harness game(o);
        game.Frames(1);
        EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), c.text);
    }
}

// Using the key writes the text at once, without waiting for the next tick of the countdown.
// 86399.5 s left shows 23:59:59, not 24 hours, which would read 00:00:00 once the whole day is
// dropped.
TEST(RouleTimer, ASpinShowsTheDayLeftOfItsIntervalWithoutRoundingUp) {
    const struct {
        double after;  // seconds into the interval that began at the first start
        const char* text;
    } cases[] = {{0.5, "23:59:59"}, {30.5, "23:59:29"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        RouletteRecorder roulette;
        Harness::Options o = TutorialDone();
        o.connectServices = [&](SceneServices& s) { s.roulette.Connect(roulette); };
        Harness game(o);
        FirstFrameWithPopupClosed(game);
        ASSERT_EQ(game.Command("pref get KEYTimerRoulette"), kNow.ToText());
        // Takes back the time the first frames used, so that the advance counts exactly from the
        // stored start.
        game.Clock().Set(kNow);
        game.Clock().Advance(c.after);
        game.Call("RouleTimer_Ctrl.KeyUse");
        EXPECT_EQ(roulette.asks, std::vector<std::string>{"SpinWheel"});
        EXPECT_EQ(game.Get("RouleTimer_Ctrl.TimerText"), c.text);
    }
}

// The interval belongs to the whole set of keys, not to one key. It starts when a full count of 3
// is first used, at 100 s; the second use at 300 s leaves that start alone, or each box would push
// the refill further away.
TEST(GiftboxTimer, TheFirstBoxOfAFullCountStartsTheIntervalAndLaterOnesDoNot) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Get("GiftboxTimer_Ctrl.Keycount"), "3");
    game.Clock().Advance(100);
    game.Call("GiftboxTimer_Ctrl.KeyUse");
    EXPECT_EQ(game.Command("pref get KEYTimerGiftbox"), kNow.AddSeconds(100).ToText());
    game.Clock().Advance(200);
    game.Call("GiftboxTimer_Ctrl.KeyUse");
    EXPECT_EQ(game.Command("pref get KEYTimerGiftbox"), kNow.AddSeconds(100).ToText());
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "1");
    // The countdown, once a second: 201 s of the 1800 have passed.
    game.Wait(1.5);
    // 1800 - 201 = 1599 s, which is 26 minutes and 39 seconds.
    EXPECT_EQ(game.Get("GiftboxTimer_Ctrl.Timer"), "00:26:39");
    // A watched video takes one in memory only.
    game.Call("GiftboxTimer_Ctrl.All_AdsCountCheck");
    EXPECT_EQ(game.Get("GiftboxTimer_Ctrl.Keycount"), "0");
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "1");
}

// The limit is lowered to 2 so that two plays reach it. The count rises at the press, before the
// video is over: one press already shows 1/2 and fills the slider to 0.5.
TEST(BoxMiniAdsTimer, APlayByVideoCountsAgainstTheDaysLimit) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Set("BoxMiniAdsTimer_Ctrl.AdsMaxcount", "2");
    game.Call("BoxMiniAdsTimer_Ctrl.KeyUse");
    game.Frames(1);
    EXPECT_EQ(game.Get("AdManager.ItemType"), "4");
    EXPECT_EQ(game.Get("BoxMiniAdsTimer_Ctrl.bar_0countText"), "1/2");
    EXPECT_EQ(game.Get("BoxMiniAdsTimer_Ctrl.slider"), "0.5");
    // Each watched play closes into the box stacker; the player comes back for the next.
    auto playAndComeBack = [&] {
        // Long enough for the video to end, so that closing the reward panel leads on to the
        // minigame. Each change of scene is given a frame before the scene's name is read.
        game.Wait(4);
        game.Call("AdManager.VideoRewardPanel_Close");
        game.Frames(1);
        EXPECT_EQ(game.Command("scene"), "BoxStacker");
        game.Call("BoxGameController.MainGameOn");
        game.Frames(1);
        EXPECT_EQ(game.Command("scene"), "Play_01");
        // The main scene is built again from its data: the test's limit is set again.
        game.Set("BoxMiniAdsTimer_Ctrl.AdsMaxcount", "2");
    };
    playAndComeBack();
    // The count has to survive the trip to the other scene and back: only with both plays kept
    // does the third press meet the limit of 2.
    game.Call("BoxMiniAdsTimer_Ctrl.KeyUse");
    playAndComeBack();
    platform::ScopedLogCapture log;
    game.Call("BoxMiniAdsTimer_Ctrl.KeyUse");
    // The refused press shows the warning and does not add to the count.
    EXPECT_EQ(game.Shown("BoxMiniAdsTimer_Ctrl.Warningbar"), "shown");
    EXPECT_EQ(game.Get("BoxMiniAdsTimer_Ctrl.Adscount"), "2");
    EXPECT_EQ(game.Get("BoxMiniAdsTimer_Ctrl.Keycount"), "3");
}

// 3661 is one hour, one minute and one second. 86399 is the last second before a whole day; 90000
// is a day and an hour, and only the hour is shown.
TEST(CountdownText, ShowsHoursMinutesAndSecondsButNoWholeDays) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{1, "00:00:01"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {90000, "01:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(CountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace grovanta
