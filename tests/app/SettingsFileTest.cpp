/*
 * Checks how a settings file is merged into a map of text values and how a session's settings
 * reach the code that asks for them. The file tests start from a map that already holds entries,
 * because what ReadSettingsFile leaves alone matters as much as what it adds. The last test skips
 * the file and passes the map straight to GameSession.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/SettingsFile.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;
using platform::testing::WriteBytes;
using Values = std::map<std::string, std::string>;

TEST(SettingsFile, AMissingFileIsNoError) {
    TempFolder folder;
    Values values{{"kept", "1"}};
    std::string error;
    EXPECT_TRUE(ReadSettingsFile(folder.File("settings.toml"), values, error));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(values, (Values{{"kept", "1"}}));
    EXPECT_EQ(error, "");
}

TEST(SettingsFile, ReadsPlainValuesAndJoinsTableKeysWithDots) {
    TempFolder folder;
    const std::string path = folder.File("settings.toml");
    WriteBytes(path,
               "game_title = \"Grovanta\"\n"
               "store_page_url = \"https://example.invalid/grovanta\"\n"
               "[ads]\n"
               "unit = \"unit-7\"\n"
               "delay_seconds = 2.5\n"
               "retries = 3\n"
               "enabled = false\n");
    // The file replaces game_title, but its retries stands under [ads] and becomes ads.retries, so
    // the old retries stays beside it. Numbers and booleans arrive as text, such as "2.5" and
    // "false".
    Values values{{"retries", "old"}, {"game_title", "old"}};
    std::string error;
    ASSERT_TRUE(ReadSettingsFile(path, values, error)) << error;
    const Values expected{{"game_title", "Grovanta"}, {"store_page_url", "https://example.invalid/grovanta"},
                          {"ads.unit", "unit-7"},     {"ads.delay_seconds", "2.5"},
                          {"ads.retries", "3"},       {"ads.enabled", "false"},
                          {"retries", "old"}};
    EXPECT_EQ(values, expected);
}

TEST(SettingsFile, ABrokenFileNamesItsLineAndChangesNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
        const char* reason;
    };
    // The Array row is valid TOML, but a list is not a plain value, so it is refused with its line
    // and its key.
    const Case cases[] = {
        {"Syntax", "game_title = \"Grovanta\"\nstore_page_url = \n", ":2", ""},
        {"Array", "game_title = \"Grovanta\"\n\nleaderboards = [\"a\", \"b\"]\n", ":3", "leaderboards"},
        {"Unclosed", "[ads\n", ":1", ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.File("settings.toml");
        WriteBytes(path, c.text);
        // Two of the files set game_title correctly before their bad line. The map must still say
        // "before", so values may not be stored while the file is only partly accepted.
        Values values{{"game_title", "before"}};
        std::string error;
        EXPECT_FALSE(ReadSettingsFile(path, values, error)) << c.name;
        EXPECT_EQ(error.rfind(path + c.line, 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(values, (Values{{"game_title", "before"}})) << c.name;
    }
}

TEST(SettingsFile, EachRunReadsItsOwnSettings) {
    GameSession::Config withUrl;
    withUrl.settings = {{"store_page_url", "https://example.invalid/a"}};
    {
        // Settings::Get is static and takes no session, so it must follow the running one. This
        // session ends with its block, before the next is built.
        GameSession session(std::make_unique<platform::MemoryPreferenceStore>(), withUrl);
        EXPECT_EQ(platform::Settings::Get("store_page_url", "default"), "https://example.invalid/a");
        EXPECT_EQ(session.Setting("store_page_url"), "https://example.invalid/a");
    }
    // An empty config must give the caller's default, not the address the earlier session was
    // given.
    GameSession plain(std::make_unique<platform::MemoryPreferenceStore>(), GameSession::Config{});
    EXPECT_EQ(platform::Settings::Get("store_page_url", "default"), "default");
}

}  // namespace
}  // namespace grovanta
