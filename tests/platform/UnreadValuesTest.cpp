/*
 * Checks how integer and float reads treat a stored value of another type: converted when nothing
 * is lost, otherwise answered with the caller's default while the value is copied to a spare key.
 * Each table row puts its value under "K" in a new in-memory store, and a parameterized test reads
 * it repeatedly and compares the result, the copy and the captured log. A separate test follows
 * several bad values through one store. The log capture has to exist before the first read, since
 * the lines are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/UnreadValues.h"

namespace grovanta::platform {
namespace {

using Store = std::function<void(PreferenceStore&)>;

// A value under "K" as a damaged or older save may hold it, what a read
// makes of it, and the copy it leaves ("" for none: read as it is, or converted).
struct IntCase {
    const char* name;
    Store store;
    // The test passes 7 as the default, so a 7 here means the fallback, except in the row that
    // stores 7 itself.
    int32_t read;
    const char* copy;  // Describe() of "K.unread" as "type value"
};

// The rows with a copy fail for different reasons: 99999999999 is above 2147483647, 2.5 would lose
// its fraction, and -3 is a valid int but below the minimum of 0 the test passes.
const IntCase kIntCases[] = {
    {"Missing", [](PreferenceStore&) {}, 7, ""},
    {"AnInt", [](PreferenceStore& p) { p.SetInt("K", 42); }, 42, ""},
    {"TheDefaultAsAnInt", [](PreferenceStore& p) { p.SetInt("K", 7); }, 7, ""},
    {"ZeroIsACount", [](PreferenceStore& p) { p.SetInt("K", 0); }, 0, ""},
    {"DigitsAsText", [](PreferenceStore& p) { p.SetString("K", "12"); }, 12, ""},
    {"AWholeFloat", [](PreferenceStore& p) { p.SetFloat("K", 30.0f); }, 30, ""},
    {"LettersAsText", [](PreferenceStore& p) { p.SetString("K", "12a"); }, 7, "string 12a"},
    {"EmptyText", [](PreferenceStore& p) { p.SetString("K", ""); }, 7, "string "},
    {"TooLargeForAnInt", [](PreferenceStore& p) { p.SetString("K", "99999999999"); }, 7,
     "string 99999999999"},
    {"AFraction", [](PreferenceStore& p) { p.SetFloat("K", 2.5f); }, 7, "float 2.5"},
    {"ANaN", [](PreferenceStore& p) { p.SetFloat("K", std::nanf("")); }, 7, "float nan"},
    {"ACountBelowZero", [](PreferenceStore& p) { p.SetInt("K", -3); }, 7, "int -3"},
    {"DigitsBelowZero", [](PreferenceStore& p) { p.SetString("K", "-3"); }, 7, "string -3"},
};

class ReadIntOrKeepCase : public testing::TestWithParam<IntCase> {};

TEST_P(ReadIntOrKeepCase, ConvertsWhatIsLosslessAndKeepsACopyOfTheRest) {
    const IntCase& c = GetParam();
    ScopedLogCapture log;
    MemoryPreferenceStore prefs;
    c.store(prefs);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadIntOrKeep(prefs, "K", 7, 0), c.read);
    const auto copy = prefs.Describe("K.unread");
    // Looks at the first character only. EmptyText expects "string " with nothing after the space,
    // so it still counts as leaving a copy.
    if (*c.copy) {
        ASSERT_TRUE(copy);
        // Describe gives the value first and the type second, so they are swapped to match the
        // table, as in "float 2.5".
        EXPECT_EQ(copy->second + " " + copy->first, c.copy);
        // One line for three reads, naming the key and the copy.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("key \"K\" holds "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("a copy is kept under \"K.unread\""), std::string::npos);
        // The game's next write replaces the value, not the copy.
        prefs.SetInt("K", 8);
        EXPECT_EQ(ReadIntOrKeep(prefs, "K", 7, 0), 8);
        EXPECT_EQ(prefs.Describe("K.unread"), copy);
    } else {
        EXPECT_FALSE(copy);
        EXPECT_TRUE(log.Lines().empty());
        // A conversion changes nothing stored.
        EXPECT_EQ(prefs.HasKey("K"), std::string(c.name) != "Missing");
    }
}

// The row's name becomes part of the test's name, so gtest needs it unique within the table and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(StoredValues, ReadIntOrKeepCase, testing::ValuesIn(kIntCases),
                         [](const testing::TestParamInfo<IntCase>& info) { return info.param.name; });

TEST(ReadIntOrKeep, AnotherBadValueTakesTheNextCopyAndTheFirstIsKept) {
    ScopedLogCapture log;
    MemoryPreferenceStore prefs;
    prefs.SetString("K", "abc");
    EXPECT_EQ(ReadIntOrKeep(prefs, "K", 1, 0), 1);
    prefs.SetInt("K", -9);
    EXPECT_EQ(ReadIntOrKeep(prefs, "K", 1, 0), 1);
    prefs.SetString("K", "abc");
    EXPECT_EQ(ReadIntOrKeep(prefs, "K", 1, 0), 1);
    EXPECT_EQ(prefs.GetString("K.unread", ""), "abc");
    EXPECT_EQ(prefs.GetInt("K.unread2", 0), -9);
    // "abc" again is kept already: no third copy.
    EXPECT_FALSE(prefs.HasKey("K.unread3"));
    // Three lines for two copies: the returning "abc" is logged again although its copy already
    // exists.
    EXPECT_EQ(log.Lines().size(), 3u);
}

struct FloatCase {
    const char* name;
    Store store;
    float read;
    bool copied;
};

// 16777217 is 2^24 + 1, which a float rounds to 16777216. 0.5 is a power of two and exact, 0.1 has
// no exact binary form, and 1e300 is beyond the float range.
const FloatCase kFloatCases[] = {
    {"AFloat", [](PreferenceStore& p) { p.SetFloat("K", 2.5f); }, 2.5f, false},
    {"AnInt", [](PreferenceStore& p) { p.SetInt("K", 120); }, 120.0f, false},
    {"NumberAsText", [](PreferenceStore& p) { p.SetString("K", "0.5"); }, 0.5f, false},
    {"AnIntNoFloatHolds", [](PreferenceStore& p) { p.SetInt("K", 16777217); }, 10.0f, true},
    {"ATextNoFloatHolds", [](PreferenceStore& p) { p.SetString("K", "0.1"); }, 10.0f, true},
    {"Letters", [](PreferenceStore& p) { p.SetString("K", "soon"); }, 10.0f, true},
    {"HugeText", [](PreferenceStore& p) { p.SetString("K", "1e300"); }, 10.0f, true},
};

class ReadFloatOrKeepCase : public testing::TestWithParam<FloatCase> {};

TEST_P(ReadFloatOrKeepCase, ConvertsWhatAFloatHoldsExactly) {
    const FloatCase& c = GetParam();
    ScopedLogCapture log;
    MemoryPreferenceStore prefs;
    c.store(prefs);
    EXPECT_EQ(ReadFloatOrKeep(prefs, "K", 10.0f), c.read);
    EXPECT_EQ(ReadFloatOrKeep(prefs, "K", 10.0f), c.read);
    EXPECT_EQ(prefs.HasKey("K.unread"), c.copied);
    EXPECT_EQ(log.Lines().size(), c.copied ? 1u : 0u);
    if (c.copied) {
        // Compares type as well as value, so the int 16777217 must be copied as an int, not as
        // text or a rounded float.
        EXPECT_EQ(prefs.Describe("K.unread"), prefs.Describe("K"));
    }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, ReadFloatOrKeepCase, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grovanta::platform
