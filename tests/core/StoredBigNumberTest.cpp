#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::PreferenceStore;

// What a key holds before the game starts, what the store's properties and
// the list rows read from it, and the one log line that names it (or none).
struct StoredCase {
    const char* name;
    std::function<void(PreferenceStore&, const std::string& key)> store;
    const char* read;    // "" for the key's default
    const char* logged;  // the held value as the log line names it; "" for no line
};

// The case's name in a failure message, rather than its bytes.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

void Text(PreferenceStore& p, const std::string& key, const char* text) { p.SetString(key, text); }

const StoredCase kStoredCases[] = {
    {"Missing", [](PreferenceStore&, const std::string&) {}, "", ""},
    {"Plain", [](PreferenceStore& p, const std::string& k) { Text(p, k, "1234"); }, "1234", ""},
    {"LeadingZeros", [](PreferenceStore& p, const std::string& k) { Text(p, k, "0042"); }, "42", ""},
    {"Zero", [](PreferenceStore& p, const std::string& k) { Text(p, k, "0"); }, "0", ""},
    {"OfFortyDigits",
     [](PreferenceStore& p, const std::string& k) { Text(p, k, "1234567890123456789012345678901234567890"); },
     "1234567890123456789012345678901234567890", ""},
    {"Negative", [](PreferenceStore& p, const std::string& k) { Text(p, k, "-7"); }, "", "string \"-7\""},
    {"NegativeZero", [](PreferenceStore& p, const std::string& k) { Text(p, k, "-0"); }, "0", ""},
    {"Letters", [](PreferenceStore& p, const std::string& k) { Text(p, k, "12abc"); }, "",
     "string \"12abc\""},
    {"Empty", [](PreferenceStore& p, const std::string& k) { Text(p, k, ""); }, "", "string \"\""},
    {"Exponent", [](PreferenceStore& p, const std::string& k) { Text(p, k, "1e5"); }, "", "string \"1e5\""},
    {"PlusSign", [](PreferenceStore& p, const std::string& k) { Text(p, k, "+5"); }, "", "string \"+5\""},
    {"Spaced", [](PreferenceStore& p, const std::string& k) { Text(p, k, " 5"); }, "", "string \" 5\""},
    // An int or a whole float is that number; the next write stores it as text.
    {"AnInt", [](PreferenceStore& p, const std::string& k) { p.SetInt(k, 500); }, "500", ""},
    {"AWholeFloat", [](PreferenceStore& p, const std::string& k) { p.SetFloat(k, 3e9f); }, "3000000000", ""},
    {"ANegativeInt", [](PreferenceStore& p, const std::string& k) { p.SetInt(k, -5); }, "", "int \"-5\""},
    {"AFloat", [](PreferenceStore& p, const std::string& k) { p.SetFloat(k, 2.5f); }, "", "float \"2.5\""},
};

// One key of each kind of reader: the store's two big numbers and a row's price.
struct Reader {
    const char* key;
    const char* field;
    // Differs by key: gold falls back to 0, the other two to 1, so one bad value gives different
    // results in different readers.
    const char* fallback;
    const char* reread;  // a call that reads the key again, or "" when every get reads it
};

const Reader kReaders[] = {
    {"Gold", "DataController.gold", "0", ""},
    {"GoldPerClick", "DataController.goldPerClick", "1", ""},
    {"Seedling_cost", "ItemButton[0].currentCost", "1", "DataController.LoadItemButton 0"},
};

class StoredBigNumberRead : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredBigNumberRead, ReadsTheNumberOrTheDefaultAndLogsABadValueOnce) {
    const StoredCase& c = GetParam();
    for (const Reader& reader : kReaders) {
        platform::ScopedLogCapture log;
        Harness::Options options;
        // The lambda refers to c and to the loop's reader, so it must not outlive this round; game
        // is created and destroyed inside it.
        options.prefill = [&](PreferenceStore& prefs) { c.store(prefs, reader.key); };
        Harness game(options);
        // Several frames, and the three reads below, give the log line many chances to repeat
        // before it is counted.
        game.Frames(5);
        const std::string expected = *c.read ? c.read : reader.fallback;
        for (int i = 0; i < 3; ++i) {
            // A row keeps its price between gets. Without this call, the second and third rounds
            // would test the kept value and not the store.
            if (*reader.reread) game.Command(std::string("call ") + reader.reread);
            EXPECT_EQ(game.Get(reader.field), expected) << reader.key;
        }
        // For AnInt and GoldPerClick this gives: key "GoldPerClick" holds int "500", not a
        // non-negative whole number; using 1.
        const std::string line = std::string("key \"") + reader.key + "\" holds " + c.logged +
                                 ", not a non-negative whole number; using " + reader.fallback;
        // Counts each line with the quoted key, whatever else it says. A quiet case therefore
        // fails on a differently worded line too, and a bad one fails if a second line names the
        // key.
        EXPECT_EQ(log.CountContaining(std::string("\"") + reader.key + "\""), *c.logged ? 1 : 0)
            << reader.key;
        if (*c.logged) {
            EXPECT_EQ(log.CountContaining(line), 1) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, StoredBigNumberRead, testing::ValuesIn(kStoredCases),
                         [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST(StoredBigNumber, ANewBadTextIsLoggedAgainAndAGoodOneInBetweenStartsOver) {
    platform::ScopedLogCapture log;
    Harness game;
    // In order: "12abc" is logged, its repeat is quiet, "x" is new and logged, 450 is good and
    // quiet, and "12abc" is logged again because a good value came in between. That makes two
    // lines for "12abc" and one for "x".
    const char* steps[][2] = {
        {"12abc", "0"}, {"12abc", "0"}, {"x", "0"}, {"450", "450"}, {"12abc", "0"},
    };
    for (auto [text, read] : steps) {
        game.Command(std::string("pref set Gold string ") + text);
        EXPECT_EQ(game.Get("DataController.gold"), read) << text;
    }
    EXPECT_EQ(log.CountContaining("key \"Gold\" holds string \"12abc\""), 2);
    EXPECT_EQ(log.CountContaining("key \"Gold\" holds string \"x\""), 1);
}

TEST(StoredBigNumber, ANegativeWriteReadsBackAsTheDefault) {
    platform::ScopedLogCapture log;
    Harness game;
    // Written around the game (a tool's `set` refuses a negative amount).
    ASSERT_EQ(game.Command("pref set Gold string -40"), "ok");
    EXPECT_EQ(game.Command("pref get Gold"), "-40");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    game.Restart();
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    // Once before the restart and once after.
    EXPECT_EQ(log.CountContaining("key \"Gold\" holds string \"-40\""), 2);
}

}  // namespace
}  // namespace grovanta
