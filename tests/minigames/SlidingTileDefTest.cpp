/*
 * Checks the item definition first on parsed text alone, then in a running game. The first test
 * hands ReadSlidingTileDef one text per case and expects either the value or an error that names
 * the file and line. The second compares the panel and the counter with the loaded definition,
 * then buys an item to see what the purchase takes.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/SlidingTileDef.h"
#include "platform/DataFile.h"
#include "support/Harness.h"

namespace grovanta::slidingtile {
namespace {

TEST(SlidingTileDef, ReadsItsKeysInRangeAndKeepsTheDefaultsOfTheOthers) {
    struct Case {
        const char* file;
        int32_t itemsPerGame;  // read, when no error
        const char* error;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"itemsPerGame = 5\n", 5, ""},
        {"itemsPerGame = 16\n", 16, ""},
        {"\nitemsPerGame = 0\n", 0, "slidingtile.toml:2"},
        {"itemsPerGame = 17\n", 0, "slidingtile.toml:1"},
        {"itemsPerGame = \"three\"\n", 0, "slidingtile.toml:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::DataFile file = platform::DataFile::Parse(c.file, "slidingtile.toml");
        if (std::string(c.error).empty()) {
            const SlidingTileDef def = ReadSlidingTileDef(file);
            EXPECT_EQ(def.itemsPerGame, c.itemsPerGame);
            EXPECT_EQ(def.itemPrice, DefaultSlidingTileDef().itemPrice);
        } else {
            try {
                ReadSlidingTileDef(file);
                // Reached when a bad value is read without an error.
                ADD_FAILURE() << "read";
            } catch (const platform::DataFileError& e) {
                // Searching back from position 0 can match only the start of the message, so the
                // place must come first.
                EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            }
        }
    }
}

// The purchase panel shows the price the rule takes, and the item counter
// allows the items per game of the same definition.
TEST(SlidingTileDef, ThePanelShowsThePriceTheRuleTakes) {
    Harness game;
    game.Frames(2);
    const SlidingTileDef def = LoadSlidingTileDef();
    EXPECT_EQ(game.Get("RB_GameManager.ItemPriceText"), std::to_string(def.itemPrice));
    EXPECT_EQ(game.Get("RB_TotalItemCount.Maxcount"), std::to_string(def.itemsPerGame));
    // Two more than the price, so a charge other than the price shown leaves something other than
    // 2.
    ASSERT_EQ(game.Set("DataController.Dia", std::to_string(def.itemPrice + 2)), "ok");
    game.Call("RB_GameManager.ItemUsePanel_On", 1);
    game.Call("RB_GameManager.ItemUse_Ok");
    EXPECT_EQ(game.Get("DataController.Dia"), "2");
}

}  // namespace
}  // namespace grovanta::slidingtile
