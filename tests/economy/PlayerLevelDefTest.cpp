/*
 * Checks that the player level definition fills absent keys with defaults and reports a bad value
 * with its file and line, and that a new game takes its first threshold from the shipped
 * definition.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/PlayerLevelDef.h"
#include "platform/DataFile.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

TEST(PlayerLevelDef, ReadsItsKeysInRangeAndKeepsTheDefaultsOfTheOthers) {
    struct Case {
        const char* file;
        const char* error;  // "" when it reads
        const char* myname;
        int32_t startMax, costPow;
    };
    const Case cases[] = {
        {"", "", "MyLevel", 3, 3},
        {"startMax = 5\ncostPow = 2\n", "", "MyLevel", 5, 2},
        {"myname = \"Other\"\n", "", "Other", 3, 3},
        {"costPow = 1\n", "level.toml:1", "", 0, 0},
        {"\nstartMax = 0\n", "level.toml:2", "", 0, 0},
        {"myname = 3\n", "level.toml:1", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::DataFile file = platform::DataFile::Parse(c.file, "level.toml");
        if (std::string(c.error).empty()) {
            const PlayerLevelDef def = ReadPlayerLevelDef(file);
            EXPECT_EQ(def.myname, c.myname);
            EXPECT_EQ(def.startMax, c.startMax);
            EXPECT_EQ(def.costPow, c.costPow);
        } else {
            try {
                ReadPlayerLevelDef(file);
                // Reached only when nothing was thrown, which would mean the bad value was
                // accepted.
                ADD_FAILURE() << "read";
            } catch (const platform::DataFileError& e) {
                // rfind from position 0 tests for a prefix; the wording after the line number
                // stays free.
                EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            }
        }
    }
}

// A fresh game's first level-up needs the definition's trees.
TEST(PlayerLevelDef, AFreshGamesFirstThresholdIsItsStart) {
    Harness game;
    game.Frames(1);
    // Compared with the loaded definition, so changing the shipped number does not break the test.
    EXPECT_EQ(game.Get("MyLevelCtrl.max"), std::to_string(LoadPlayerLevelDef().startMax));
}

}  // namespace
}  // namespace grovanta
