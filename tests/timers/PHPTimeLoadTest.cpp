#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/CaseName.h"
#include "timers/DailyClockSupport.h"

namespace grovanta {
namespace {

using platform::DateTime;

// A leap day, so one whole day later is 1 March, 09:30.
const DateTime kStart{2024, 2, 29, 9, 30, 0};

auto StartedAt(const DateTime& start, int32_t day = 0) {
    return [start, day](platform::PreferenceStore& prefs) {
        prefs.SetString("WEBSever_Time", start.ToText());
        prefs.SetInt("GetDaily_Grovanta", day);
    };
}

TEST(PHPTimeLoad, FirstCheckCountsDownFromTheDeviceClockAndStoresTheServersStart) {
    DailyGame daily(kDeviceNow);
    daily.Settle();
    EXPECT_EQ(daily.Label(), "23H 59M remain...");
    EXPECT_EQ(daily.Stored(), kDeviceNow.ToText());
    EXPECT_EQ(daily.Day(), "0");
    EXPECT_EQ(daily.server.Count(), 2);  // the time, then the start of the first day
}

// Seconds since the stored start -> what the check does.
struct DayCase {
    const char* name;
    int64_t elapsed;
    const char* label;
    int32_t dayAfter;
};
void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }

class DayCheck : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayCheck, AdvancesOnlyAfterAWholeDay) {
    const DayCase& c = GetParam();
    platform::ScopedLogCapture log;
    DailyGame daily(After(kStart, c.elapsed), StartedAt(kStart, 2));
    daily.Settle();
    EXPECT_EQ(daily.Label(), c.label);
    EXPECT_EQ(daily.Day(), std::to_string(c.dayAfter));
    const bool advanced = c.dayAfter == 3;
    EXPECT_EQ(log.CountContaining(std::to_string(c.elapsed) + (advanced ? " A" : " B")), 1);
    // An advance stores the time of the check as the new day's start, and so
    // does a check that finds the stored start after the server's time.
    const bool startsAgain = advanced || c.elapsed < 0;
    EXPECT_EQ(daily.Stored(), (startsAgain ? After(kStart, c.elapsed) : kStart).ToText());
}

INSTANTIATE_TEST_SUITE_P(
    Elapsed, DayCheck,
    ::testing::Values(DayCase{"ten hours", 36000, "13H 59M remain...", 2},
                      DayCase{"one second of the countdown left", 86339, "00H 00M remain...", 2},
                      DayCase{"the last minute of the day begins", 86340, "00H 00M remain...", 2},
                      DayCase{"one second before the day", 86399, "00H 00M remain...", 2},
                      DayCase{"exactly a day", 86400, "Get Reward Button", 3},
                      DayCase{"three days away advance one day", 3 * 86400 + 5000, "Get Reward Button", 3},
                      DayCase{"the server clock went back 1 h 11 min", -4260, "23H 59M remain...", 2}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(PHPTimeLoad, TheLastMinuteDoesNotLoop) {
    platform::ScopedLogCapture log;
    // Thirty seconds into the last minute the countdown is over, but the day is not. If its end
    // started another check, that one would get the same result and start the next, so one request
    // and one TimerStop are expected.
    DailyGame daily(After(kStart, 86370), StartedAt(kStart));
    daily.Settle();
    daily.game->Wait(2);
    EXPECT_EQ(log.CountContaining("TimerStop"), 1);
    EXPECT_EQ(log.CountContaining("86370 B"), 1);
    EXPECT_EQ(daily.server.Count(), 1);
}

TEST(PHPTimeLoad, DayCounterEightSendsNoRequest) {
    // Three days have passed, enough for an advance at a lower counter, so it is the 8 that holds
    // the request back.
    DailyGame daily(After(kStart, 3 * 86400), StartedAt(kStart, 8));
    daily.Settle();
    daily.game->Wait(2);
    EXPECT_EQ(daily.server.Count(), 0);
    EXPECT_EQ(daily.Label(), "");
    EXPECT_EQ(daily.game->Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
}

// A bad answer to the time request: nothing changes, one line says why.
struct BadAnswer {
    const char* name;
    // Given in order as body, status, whether the answer is withheld, and the redirect target.
    FakeTimeServer::Reply reply;
};
void PrintTo(const BadAnswer& c, std::ostream* out) { *out << c.name; }

class BadTimeAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(BadTimeAnswer, ChangesNothing) {
    platform::ScopedLogCapture log;
    DailyGame daily({GetParam().reply}, StartedAt(kStart, 3), 0.3);
    daily.Settle();
    daily.game->Wait(1);
    EXPECT_EQ(daily.Day(), "3");
    EXPECT_EQ(daily.Stored(), kStart.ToText());
    // The panel says why it cannot count down instead of leaving a gap.
    EXPECT_EQ(daily.Label(), "The time server could not be reached");
    EXPECT_EQ(log.CountContaining("CurrentTimeLoad: "), 1);
    EXPECT_EQ(daily.server.Count(), 1);
}

// Two days after the start, so accepting this text despite a bad status would move the counter
// from 3 to 4 and replace the stored start.
const std::string kValid = After(kStart, 2 * 86400).ToText();

INSTANTIATE_TEST_SUITE_P(
    Answers, BadTimeAnswer,
    ::testing::Values(BadAnswer{"garbage", {"hello, world"}}, BadAnswer{"an empty body", {""}},
                      BadAnswer{"a date with more after it", {kValid + "\nx"}},
                      BadAnswer{"two dates", {kValid + " " + kValid}},
                      BadAnswer{"a 500 with a valid time", {kValid, 500}},
                      BadAnswer{"a redirect with a valid time", {kValid, 302, false, "http://127.0.0.1:1/"}},
                      BadAnswer{"a huge body", {std::string(1 << 20, '7')}},
                      BadAnswer{"no answer within the timeout", {kValid, 200, true}}),
    [](const auto& info) { return CaseName(info.param.name); });

// A server's line may end in a line break: the date-time around it is the
// answer, for the time and for the start alike, and the stored start is the
// date-time alone.
TEST(PHPTimeLoad, WhiteSpaceAroundTheAnswerIsNotPartOfIt) {
    for (const char* around : {"\n", "\r\n", " \t"}) {
        SCOPED_TRACE(testing::PrintToString(around));
        DailyGame advance({{kValid + around}}, StartedAt(kStart, 3));
        advance.Settle();
        EXPECT_EQ(advance.Day(), "4");
        EXPECT_EQ(advance.Stored(), kValid);
        DailyGame first({{std::string(around) + kDeviceNow.ToText() + around}}, {});
        first.Settle();
        EXPECT_EQ(first.Stored(), kDeviceNow.ToText());
        EXPECT_EQ(first.Label(), "23H 59M remain...");
    }
}

// The day advances by the server's time against the start the advance itself
// stored: later requests of a start that fail (a 500 here) cannot bring the
// day round again at the next start.
TEST(PHPTimeLoad, ADayIsPaidOnceWhenOnlyEachStartsFirstRequestIsAnswered) {
    const DateTime twoDaysOn = After(kStart, 2 * 86400);
    DailyGame daily({{twoDaysOn.ToText()}, {"", 500}}, [](platform::PreferenceStore& prefs) {
        StartedAt(kStart, 0)(prefs);
        prefs.SetInt("Day 1_Typeint", 1);
    });
    daily.Settle();
    ASSERT_EQ(daily.Day(), "1");
    const int potions = std::stoi(daily.game->Get("DataController.ItemBlue"));
    for (int minute = 0; minute < 3; ++minute) {
        if (minute > 0) {
            daily.server.Always({After(twoDaysOn, 60 * minute).ToText()});
            daily.server.Answer({"", 500});
            daily.game->Restart();
            daily.Settle();
        }
        daily.game->Call("DailyRewardCtrl.RewardBtn_On");
        daily.game->Call("DailyRewardCtrl.RewardPanelBtn_OK");
        EXPECT_EQ(daily.Day(), "1") << minute;
        EXPECT_EQ(daily.Stored(), twoDaysOn.ToText()) << minute;
    }
    EXPECT_EQ(std::stoi(daily.game->Get("DataController.ItemBlue")), potions + 10) << "day 2's gift, once";
}

// One answer far ahead is stored as the start; the next correct answer finds
// it after the server's time, takes its own time as the start, and the day
// after that advances as ever.
TEST(PHPTimeLoad, OneFarFutureAnswerDoesNotStopTheLadder) {
    platform::ScopedLogCapture log;
    DailyGame daily({{"9999-12-31 23:59:59"}}, StartedAt(kStart, 2));
    daily.Settle();
    EXPECT_EQ(daily.Day(), "3");
    EXPECT_EQ(daily.Stored(), "9999-12-31 23:59:59");
    daily.server.Always({kValid});
    daily.game->Restart();
    daily.Settle();
    EXPECT_EQ(daily.Day(), "3");
    EXPECT_EQ(daily.Stored(), kValid);
    EXPECT_EQ(daily.Label(), "23H 59M remain...");
    EXPECT_EQ(log.CountContaining("WEBSever_Time holds 9999-12-31 23:59:59, after the time server's"), 1);
    daily.server.Always({After(kStart, 3 * 86400).ToText()});
    daily.game->Restart();
    daily.Settle();
    EXPECT_EQ(daily.Day(), "4");
}

// After an advance the countdown asked for again reads the start the advance stored.
TEST(PHPTimeLoad, TheCountdownAfterAnAdvanceCountsFromTheNewStart) {
    platform::ScopedLogCapture log;
    DailyGame daily(After(kStart, 86400), StartedAt(kStart, 2));
    daily.Settle();
    ASSERT_EQ(daily.Label(), "Get Reward Button");
    daily.game->Call("PHPTimeLoad.RemainTimeLoad");
    daily.game->Wait(0.3);
    EXPECT_EQ(daily.Label(), "23H 59M remain...");
    EXPECT_EQ(log.CountContaining("0 B"), 1);
    EXPECT_EQ(daily.server.Count(), 1) << "the advance asks the server nothing more";
}

TEST(PHPTimeLoad, AnUnreadableStartAnswerIsNeverStored) {
    platform::ScopedLogCapture log;
    // The reply for the time is good and the one for the start is not; the label still counts
    // down, from the device clock.
    DailyGame daily({{kDeviceNow.ToText()}, {"not a time"}}, {});
    daily.Settle();
    EXPECT_EQ(daily.Stored(), "<none>");
    EXPECT_EQ(log.CountContaining("StartTime_Load: "), 1);
    EXPECT_EQ(daily.Label(), "23H 59M remain...");
}

TEST(PHPTimeLoad, AStoredStartThatDoesNotParseStartsTheDayAgain) {
    platform::ScopedLogCapture log;
    DailyGame daily(kDeviceNow,
                    [](platform::PreferenceStore& prefs) { prefs.SetString("WEBSever_Time", "yesterday"); });
    daily.Settle();
    EXPECT_EQ(log.CountContaining("WEBSever_Time holds \"yesterday\""), 1);
    EXPECT_EQ(daily.Stored(), kDeviceNow.ToText());
    EXPECT_EQ(daily.Label(), "23H 59M remain...");
}

TEST(PHPTimeLoad, ADeviceClockFarInThePastAdvancesOneDayOnly) {
    // The first check compares the server's time with the device's own.
    FakeTimeServer server;
    // The server is declared before the game, so it outlives it, and its answer is ready before
    // the game first asks.
    server.Time(kDeviceNow);
    Harness::Options options;
    options.now = DateTime{1, 1, 1, 0, 0, 0};
    options.settings = {{"timeServerUrl", server.Url()}};
    Harness game(options);
    game.Frames(1);
    ASSERT_TRUE(game.SettleRequests());
    EXPECT_EQ(game.Get("DailyRewardCtrl.GetDailyReward"), "1");
    EXPECT_EQ(game.Command("pref get WEBSever_Time"), kDeviceNow.ToText());
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// No time server set at all: the panel says so where its countdown goes, and today's gift can still be taken.
TEST(PHPTimeLoad, WithNoServerThePanelSaysItCannotBeReached) {
    Harness game;  // timeServerUrl is empty
    game.Frames(2);
    game.Call("DailyRewardCtrl.MainPanelOn");
    EXPECT_EQ(game.Get("PHPTimeLoad.timerText"), "The time server could not be reached");
    EXPECT_EQ(game.Shown("DailyRewardCtrl.RewardBtn"), "shown");
}

}  // namespace
}  // namespace grovanta
