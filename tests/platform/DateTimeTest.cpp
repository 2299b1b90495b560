#include <gtest/gtest.h>

#include "platform/DateTime.h"

namespace grovanta::platform {
namespace {

DateTime At(const char* text) {
    auto moment = DateTime::Parse(text);
    EXPECT_TRUE(moment) << text;
    return moment.value_or(DateTime{});
}

TEST(DateTime, TextRoundTrips) {
    for (const char* text : {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "0001-01-01 00:00:00",
                             "9999-12-31 23:59:59", "2025-07-04 09:05:03"}) {
        EXPECT_EQ(At(text).ToText(), text);
    }
    EXPECT_EQ((DateTime{2025, 7, 4, 9, 5, 3}), At("2025-07-04 09:05:03"));
}

TEST(DateTime, ParseRejectsAnyOtherText) {
    // Parse wants the exact shape: zero-padded fields, one space, nothing before or after.
    // Well-shaped text is still refused when the date does not exist, as with 1900-02-29, or when
    // a field is past its range, as with second 60.
    for (const char* text : {"",
                             "2024-01-01",
                             "2024-01-01 00:00",
                             "2024-1-01 00:00:00",
                             "2024-01-01T00:00:00",
                             "2024/01/01 00:00:00",
                             "2024-01-01 00:00:00 ",
                             " 2024-01-01 00:00:00",
                             "2024-01-01  0:00:00",
                             "+024-01-01 00:00:00",
                             "2024-0a-01 00:00:00",
                             "0000-01-01 00:00:00",
                             "2024-00-01 00:00:00",
                             "2024-13-01 00:00:00",
                             "2024-01-00 00:00:00",
                             "2024-01-32 00:00:00",
                             "2024-02-30 00:00:00",
                             "2023-02-29 00:00:00",
                             "1900-02-29 00:00:00",
                             "2024-04-31 00:00:00",
                             "2024-01-01 24:00:00",
                             "2024-01-01 00:60:00",
                             "2024-01-01 00:00:60",
                             "2024-01-01 -1:00:00"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(DateTime, LeapYears) {
    struct Case {
        int year;
        bool leap;
    };
    // Century years are leap years only when 400 divides them, so 2000 and 2400 count and 1900 and
    // 2100 do not.
    for (Case c : {Case{1900, false}, Case{2000, true}, Case{2023, false}, Case{2024, true},
                   Case{2100, false}, Case{2400, true}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
}

TEST(DateTime, SecondsSince1970) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    // Moments before 1970 are negative, and 2147483648 is 2^31, one more than a signed 32-bit
    // count can hold. Both directions are checked for each row.
    for (Case c : {Case{"1970-01-01 00:00:00", 0}, Case{"1969-12-31 23:59:59", -1},
                   Case{"2000-03-01 00:00:00", 951868800}, Case{"2038-01-19 03:14:08", 2147483648},
                   Case{"0001-01-01 00:00:00", DateTime::kMinSeconds},
                   Case{"9999-12-31 23:59:59", DateTime::kMaxSeconds}}) {
        EXPECT_EQ(At(c.text).ToSeconds(), c.seconds) << c.text;
        EXPECT_EQ(DateTime::FromSeconds(c.seconds).ToText(), c.text);
    }
}

TEST(DateTime, EveryDayFollowsTheOneBefore) {
    DateTime day{1600, 1, 1, 0, 0, 0};
    int64_t seconds = day.ToSeconds();
    // The range takes in the leap centuries 1600, 2000 and 2400 and the common ones between.
    // seconds is counted on its own, so a wrong day length shows on the day it occurs. The ASSERTs
    // matter: if next did not move forward, the loop might not end.
    while (day.year < 2401) {
        ASSERT_TRUE(day.IsValid()) << day.ToText();
        ASSERT_EQ(day.ToSeconds(), seconds) << day.ToText();
        DateTime next = day.AddSeconds(86400);
        ASSERT_LT(day, next);
        day = next;
        seconds += 86400;
    }
}

TEST(DateTime, AddSecondsCrossesMonthAndYearEnds) {
    struct Case {
        const char* from;
        int64_t seconds;
        const char* to;
    };
    // The year steps depend on February: 2024 needs 366 days to reach the next January, 2023 needs
    // 365. In the last row the 30 days of June lead to the same day of July, with 59 seconds left
    // over.
    for (Case c : {Case{"2023-12-31 23:59:59", 1, "2024-01-01 00:00:00"},
                   Case{"2024-01-01 00:00:00", -1, "2023-12-31 23:59:59"},
                   Case{"2024-02-28 23:59:59", 1, "2024-02-29 00:00:00"},
                   Case{"2023-02-28 23:59:59", 1, "2023-03-01 00:00:00"},
                   Case{"2024-04-30 12:00:00", 43200, "2024-05-01 00:00:00"},
                   Case{"2024-01-01 00:00:00", 366 * 86400, "2025-01-01 00:00:00"},
                   Case{"2023-01-01 00:00:00", 365 * 86400, "2024-01-01 00:00:00"},
                   Case{"1970-01-01 00:00:00", -1, "1969-12-31 23:59:59"},
                   Case{"2024-06-15 10:00:00", 3600 * 24 * 30 + 59, "2024-07-15 10:00:59"}}) {
        EXPECT_EQ(At(c.from).AddSeconds(c.seconds).ToText(), c.to) << c.from << " + " << c.seconds;
        EXPECT_EQ(DateTime::SecondsBetween(At(c.from), At(c.to)), c.seconds) << c.from;
    }
}

TEST(DateTime, StaysWithinTheRangeTheTextCanHold) {
    EXPECT_EQ(At("9999-12-31 23:59:00").AddSeconds(3600).ToText(), "9999-12-31 23:59:59");
    EXPECT_EQ(At("0001-01-01 00:00:10").AddSeconds(-3600).ToText(), "0001-01-01 00:00:00");
    // The seconds of 2024 plus INT64_MAX do not fit in 64 bits, so a plain sum would overflow
    // before it could be held to the range.
    EXPECT_EQ(At("2024-01-01 00:00:00").AddSeconds(INT64_MAX).ToText(), "9999-12-31 23:59:59");
    EXPECT_EQ(At("2024-01-01 00:00:00").AddSeconds(INT64_MIN).ToText(), "0001-01-01 00:00:00");
}

TEST(DateTime, ToTextCarriesOverOutOfRangeFields) {
    EXPECT_EQ((DateTime{2024, 1, 31, 23, 59, 61}).ToText(), "2024-02-01 00:00:01");
    EXPECT_EQ((DateTime{2024, 13, 1, 0, 0, 0}).ToText(), "2025-01-01 00:00:00");
    // Day 0 is the day before the 1st, so March 0 becomes February 29 in a leap year; hour -1
    // borrows from the previous day in the same way.
    EXPECT_EQ((DateTime{2024, 3, 0, 0, 0, 0}).ToText(), "2024-02-29 00:00:00");
    EXPECT_EQ((DateTime{2024, 1, 1, -1, 0, 0}).ToText(), "2023-12-31 23:00:00");
}

TEST(DateTime, ComparesInTimeOrder) {
    EXPECT_LT(At("2024-01-01 00:00:00"), At("2024-01-01 00:00:01"));
    EXPECT_LT(At("2023-12-31 23:59:59"), At("2024-01-01 00:00:00"));
    EXPECT_GT(At("2024-02-01 00:00:00"), At("2024-01-31 23:59:59"));
    EXPECT_EQ(At("2024-02-01 00:00:00"), At("2024-02-01 00:00:00"));
    DateTime later = At("2024-02-01 00:00:00");
    later.tick = 1;
    EXPECT_LT(At("2024-02-01 00:00:00"), later) << "a tick later is later";
}

// The timers compare spans of 100 ns ticks, not of whole seconds; the text
// keeps the whole seconds only.
TEST(DateTime, SpansCountThePartsOfASecond) {
    DateTime start = At("2024-03-01 12:00:00");
    DateTime now = At("2024-03-01 12:00:14");
    now.tick = 7'000'000;
    EXPECT_DOUBLE_EQ(DateTime::SpanSeconds(start, now), 14.7);
    EXPECT_DOUBLE_EQ(DateTime::SpanSeconds(now, start), -14.7);
    EXPECT_EQ(DateTime::SecondsBetween(start, now), 14);
    EXPECT_EQ(now.ToText(), "2024-03-01 12:00:14");
    EXPECT_EQ(now.AddSeconds(60).tick, 7'000'000);
    // Between moments of the last year the text can hold, every tick still counts.
    DateTime end = At("9999-12-31 23:59:58"), endLater = At("9999-12-31 23:59:59");
    endLater.tick = 1;
    EXPECT_DOUBLE_EQ(DateTime::SpanSeconds(end, endLater), 1.0000001);
    DateTime tooMany = start;
    tooMany.tick = DateTime::kTicksPerSecond;
    EXPECT_FALSE(tooMany.IsValid());
}

TEST(SecondsText, WholeSecondsPlainlyAndPartsToTheMillisecond) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{40, "40"},     {14.7, "14.7"},   {-3630.5, "-3630.5"}, {0.0166666, "0.017"},
                 {-0.0001, "0"}, {86400, "86400"}, {29.85, "29.85"},     {1e-12, "0"}};
    for (const auto& c : cases) EXPECT_EQ(SecondsText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace grovanta::platform
