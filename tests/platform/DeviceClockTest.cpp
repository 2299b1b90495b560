#include <gtest/gtest.h>

#include <limits>

#include "platform/DeviceClock.h"

namespace grovanta::platform {
namespace {

DateTime At(const char* text) { return DateTime::Parse(text).value(); }

TEST(VirtualDeviceClock, StartsAtTheGivenMoment) {
    VirtualDeviceClock clock(At("2024-03-10 08:00:00"));
    EXPECT_EQ(clock.Now().ToText(), "2024-03-10 08:00:00");
}

TEST(VirtualDeviceClock, FrameStepsDoNotDrift) {
    VirtualDeviceClock clock(At("2024-12-31 23:00:00"));
    for (int frame = 1; frame <= 60 * 3600; ++frame) {
        // 1.0 / 60.0 has no exact binary form, so errors could pile up over these 216000 steps;
        // every 60th frame must still land on a whole second.
        clock.Advance(1.0 / 60.0);
        if (frame % 60 == 0) {
            ASSERT_EQ(DateTime::SecondsBetween(At("2024-12-31 23:00:00"), clock.Now()), frame / 60) << frame;
        }
    }
    EXPECT_EQ(clock.Now().ToText(), "2025-01-01 00:00:00");
}

TEST(VirtualDeviceClock, KeepsPartsOfASecond) {
    VirtualDeviceClock clock(At("2024-01-01 00:00:00"));
    clock.Advance(0.4);
    EXPECT_EQ(clock.Now().ToText(), "2024-01-01 00:00:00");
    clock.Advance(0.6);
    EXPECT_EQ(clock.Now().ToText(), "2024-01-01 00:00:01");
    // From 1.0 this leads to -0.5, which is rounded down to the second before, not towards zero.
    clock.Advance(-1.5);
    EXPECT_EQ(clock.Now().ToText(), "2023-12-31 23:59:59");
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToText(), "2024-01-01 00:00:00");
}

TEST(VirtualDeviceClock, ReadsThePartOfASecondWithTheTime) {
    const DateTime start = At("2024-01-01 00:00:00");
    VirtualDeviceClock clock(start);
    clock.Advance(0.4);
    EXPECT_NEAR(DateTime::SpanSeconds(start, clock.Now()), 0.4, 1e-7);
    clock.Advance(-1.5);
    EXPECT_NEAR(DateTime::SpanSeconds(start, clock.Now()), -1.1, 1e-7);
    for (int frame = 0; frame < 30; ++frame) clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(DateTime::SpanSeconds(start, clock.Now()), -0.6, 1e-7);
    // A start with a part of a second keeps it.
    DateTime halfPast = start;
    halfPast.tick = 5'000'000;
    VirtualDeviceClock late(halfPast);
    EXPECT_EQ(late.Now(), halfPast);
    late.Advance(0.5);
    EXPECT_EQ(late.Now(), At("2024-01-01 00:00:01"));
}

TEST(VirtualDeviceClock, SetJumpsAndDropsThePartialSecond) {
    VirtualDeviceClock clock(At("2024-01-01 00:00:00"));
    clock.Advance(0.9);
    clock.Set(At("2030-06-01 12:00:00"));
    // Had the 0.9 been kept, this would give 1.4 and show 12:00:01.
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToText(), "2030-06-01 12:00:00");
}

TEST(VirtualDeviceClock, IgnoresNonFiniteAndHoldsHugeSteps) {
    VirtualDeviceClock clock(At("2024-01-01 00:00:00"));
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now().ToText(), "2024-01-01 00:00:00");
    clock.Advance(1e30);
    EXPECT_EQ(clock.Now().ToText(), "9999-12-31 23:59:59");
    // The excess of the step before is not kept: a stored 1e30 would cancel out here and return to
    // the start.
    clock.Advance(-1e30);
    EXPECT_EQ(clock.Now().ToText(), "0001-01-01 00:00:00");
}

TEST(SystemDeviceClock, GivesAValidMoment) {
    SystemDeviceClock clock;
    DateTime now = clock.Now();
    EXPECT_TRUE(now.IsValid()) << now.ToText() << " and " << now.tick << " ticks";
    EXPECT_GE(now.year, 2024);
}

}  // namespace
}  // namespace grovanta::platform
