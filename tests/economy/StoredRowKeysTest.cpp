/*
 * Starts games on preferences written beforehand and checks what the rows and upgrades make of
 * them. The prefill hook stores the value, the game reads it while starting and running its first
 * frames, and a log capture opened before the harness collects the complaints. An unreadable value
 * gives way to the default, is logged once and is copied under the key with ".unread" added, until
 * a save of the row overwrites the key itself. A whole number held in another type passes
 * silently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::PreferenceStore;

// A damaged save: a row or upgrade key holding something its write never
// stores. Each reads as its default and is logged once, naming the key.
struct DamagedKey {
    const char* key;
    // A function instead of a text, because some cases store a float or an integer under the key.
    std::function<void(PreferenceStore&, const char*)> damage;
    const char* field;
    const char* expected;
};

void Text(PreferenceStore& p, const char* key, const char* text) { p.SetString(key, text); }

// The captured lines that name `key` in quotes.
std::vector<std::string> LinesNaming(const platform::ScopedLogCapture& log, const std::string& key) {
    std::vector<std::string> lines;
    // The closing quote is part of the match, so a mention of the key's ".unread" copy does not
    // count as a mention of the key.
    for (const std::string& line : log.Lines())
        if (line.find("\"" + key + "\"") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(StoredRowKeys, TextThatIsNotANumberReadsAsTheDefaultWithOneLogLine) {
    // A value that merely begins like a number must not be read in part: "12ab" gives the default
    // 1 and not 12, and "1e5" gives 100 and not 100000. Negative numbers and fractions are refused
    // as well, so -2 reads as level 1 and 1.5 as not bought.
    const DamagedKey cases[] = {
        {"Seedling_goldPerSec", [](PreferenceStore& p, const char* k) { Text(p, k, "lots"); },
         "ItemButton[0].goldPerSec", "10"},
        {"Seedling_goldPerSec", [](PreferenceStore& p, const char* k) { Text(p, k, "-40"); },
         "ItemButton[0].goldPerSec", "10"},
        {"Seedling_cost", [](PreferenceStore& p, const char* k) { Text(p, k, "12ab"); },
         "ItemButton[0].currentCost", "1"},
        {"Sprout_isPurchased", [](PreferenceStore& p, const char* k) { Text(p, k, "yes"); },
         "ItemButton[1].isPurchased", "false"},
        {"Ruby Tree_cost", [](PreferenceStore& p, const char* k) { Text(p, k, "cheap"); },
         "SpecialButton[0].currentCost", "50000"},
        {"Ruby Tree_isPurchased", [](PreferenceStore& p, const char* k) { p.SetFloat(k, 1.5f); },
         "SpecialButton[0].isPurchased", "false"},
        {"Upgrade_maxAllTree_level", [](PreferenceStore& p, const char* k) { p.SetInt(k, -2); },
         "UpgradeButton[0].level", "1"},
        {"Upgrade_maxAllTree_level", [](PreferenceStore& p, const char* k) { Text(p, k, "ten"); },
         "UpgradeButton[0].level", "1"},
        {"Upgrade_maxAllTree_cost", [](PreferenceStore& p, const char* k) { Text(p, k, "1e5"); },
         "UpgradeButton[0].currentCost", "100"},
        {"Upgrade_maxAllTree_goldByUpgrade", [](PreferenceStore& p, const char* k) { Text(p, k, ""); },
         "UpgradeButton[0].goldByUpgrade", "1"},
    };
    for (const DamagedKey& c : cases) {
        // Opened before the game, to catch what is logged during its start, and anew for each
        // case, so that the count begins at zero.
        platform::ScopedLogCapture log;
        Harness::Options o;
        o.prefill = [&](PreferenceStore& p) { c.damage(p, c.key); };
        Harness game(o);
        // Several frames give a repeated read the chance to log again; the count below must still
        // be one.
        game.Frames(3);
        EXPECT_EQ(game.Get(c.field), c.expected) << c.key;
        const auto naming =
            std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
                return line.find(std::string("\"") + c.key + "\"") != std::string::npos;
            });
        EXPECT_EQ(naming, 1) << c.key;
    }
}

TEST(StoredRowKeys, ADamagedRowStillWorksAndItsNextSaveRepairsTheKey) {
    platform::ScopedLogCapture log;
    Harness::Options o;
    o.prefill = [](PreferenceStore& p) { p.SetString("Sprout_isPurchased", "yes"); };
    Harness game(o);
    game.Frames(1);
    game.Command("call DataController.ItemButtonsCount 0 0 1");
    EXPECT_EQ(game.Command("pref get Sprout_isPurchased"), "1");
    game.Frames(1);
    EXPECT_EQ(game.Get("ItemButton[1].GoldPerSecText"), "25/s");
    // The adjacent literals join into a single string, so exactly one line is expected.
    const std::vector<std::string> damaged = {
        "key \"Sprout_isPurchased\" holds string \"yes\", not a whole number of at least 0; using 0; a copy "
        "is "
        "kept under \"Sprout_isPurchased.unread\""};
    EXPECT_EQ(LinesNaming(log, "Sprout_isPurchased"), damaged);
    EXPECT_EQ(game.Command("pref get Sprout_isPurchased.unread"), "yes");
    // Repaired: a relaunch reads the key without a word.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("ItemButton[1].isPurchased"), "true");
    // The capture has stayed open across the restart, so an equal list means that the second start
    // added no line.
    EXPECT_EQ(LinesNaming(log, "Sprout_isPurchased"), damaged);
}

// A row key of another type that says the same number is read without a word.
TEST(StoredRowKeys, AWholeNumberOfAnotherTypeIsReadAsItIs) {
    platform::ScopedLogCapture log;
    Harness::Options o;
    o.prefill = [](PreferenceStore& p) {
        // 1.0 is a whole number and counts as bought, unlike the 1.5 among the damaged keys.
        p.SetFloat("Ruby Tree_isPurchased", 1.0f);
        p.SetString("Upgrade_maxAllTree_level", "3");
    };
    Harness game(o);
    game.Frames(2);
    EXPECT_EQ(game.Get("SpecialButton[0].isPurchased"), "true");
    EXPECT_EQ(game.Get("UpgradeButton[0].level"), "3");
    EXPECT_TRUE(LinesNaming(log, "Ruby Tree_isPurchased").empty());
    EXPECT_TRUE(LinesNaming(log, "Upgrade_maxAllTree_level").empty());
    EXPECT_EQ(game.Command("pref get Upgrade_maxAllTree_level.unread"), "<none>");
}

TEST(StoredRowKeys, AnUpgradeWithADamagedPriceSellsAtItsStartPrice) {
    platform::ScopedLogCapture log;
    Harness::Options o;
    o.prefill = [](PreferenceStore& p) { p.SetString("Upgrade_maxAllTree_cost", "free"); };
    Harness game(o);
    game.Frames(1);
    EXPECT_EQ(game.Get("UpgradeButton[0].upgradeBuy"), "100");
    // Half the start price. Had the damaged price been read as 0, this would be enough and the
    // press would raise maxAllTree above 5.
    game.Set("DataController.gold", "50");
    game.Call("UpgradeButton[0].PurchaseUpgrade");
    EXPECT_EQ(game.Get("DataController.maxAllTree"), "5");
    const std::vector<std::string> damaged = {
        "key \"Upgrade_maxAllTree_cost\" holds string \"free\", not a non-negative whole number; using 100; "
        "a "
        "copy is kept under \"Upgrade_maxAllTree_cost.unread\""};
    EXPECT_EQ(LinesNaming(log, "Upgrade_maxAllTree_cost"), damaged);
}

}  // namespace
}  // namespace grovanta
