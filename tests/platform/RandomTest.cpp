/*
 * Checks the seeded generator from three sides: equal seeds replay equal draws, one pinned seed
 * gives known numbers, and ranges keep their bounds, with the upper one left out for integers and
 * included for floats. Each test seeds its own generators, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/Random.h"

namespace grovanta::platform {
namespace {

// Mixes the three kinds of draw, so a change in how far one of them advances the state shifts what
// follows. Widening float and int to double is exact, so the lists can be compared with ==.
std::vector<double> Draws(uint64_t seed) {
    Random random(seed);
    std::vector<double> draws;
    for (int i = 0; i < 100; ++i) {
        draws.push_back(random.Value());
        draws.push_back(random.Range(-5.0f, 5.0f));
        draws.push_back(random.Range(0, 1000));
    }
    return draws;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    Random random(7);
    // Braces evaluate left to right, so both lists hold the draws in the order they were made.
    std::vector<double> first = {random.Value(), random.Value()};
    random.Reseed(7);
    EXPECT_EQ(first, (std::vector<double>{random.Value(), random.Value()}));
}

// Pins our own mapping on top of the standard engine, whose output the
// standard fixes; a change here changes every seeded game.
TEST(Random, SequenceIsTheSameOnEveryBuild) {
    Random random(2024);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{74, 69, 81, 14, 12, 77, 16, 5}));
    EXPECT_EQ(random.Value(), 0.23346521f);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The values are -3 to 2, six in all.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, IntRangeOfNothingGivesMin) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(7, 8), 7);
}

TEST(Random, IntRangeHandlesTheWidestSpan) {
    Random random(3);
    // The span is 4294967295, too wide for a signed int.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIsClosed) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(UINT64_MAX), 1.0f);
    EXPECT_EQ(Random::Between(0.1f, 0.3f, 0.0f), 0.1f);
    EXPECT_EQ(Random::Between(0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(Random::Between(-1e30f, 1e30f, 1.0f), 1e30f);
    // With reversed bounds, 1 still lands exactly on the second argument.
    EXPECT_EQ(Random::Between(2.0f, 1.0f, 1.0f), 1.0f);
    Random random(5);
    for (int i = 0; i < 5000; ++i) {
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        float value = random.Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace grovanta::platform
