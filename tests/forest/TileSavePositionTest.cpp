#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Log.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::PreferenceStore;

Harness::Options SavedBoard(std::string list, int count) {
    Harness::Options options;
    options.prefill = [list, count](PreferenceStore& prefs) {
        prefs.SetString("TileList", list);
        prefs.SetInt("ObjChildCount", count);
    };
    return options;
}

TEST(TileSavePosition, FreshInstallSavesItsOneTreeHalfASecondAfterStart) {
    Harness game;
    EXPECT_EQ(game.Command("pref get TileList"), "<none>");
    game.Wait(0.45);
    EXPECT_EQ(game.Command("pref get TileList"), "<none>");
    game.Wait(0.1);
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.1");
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "1");
    EXPECT_EQ(game.Get("TileSavePosition.Chcount"), "1");
}

TEST(TileSavePosition, RestoresTreesInChildOrder) {
    Harness game(SavedBoard("3.3.1,4.3.2,0.9.101", 3));
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "1");
    EXPECT_EQ(game.Get("TreeInfo[1].TreeNum"), "2");
    EXPECT_EQ(game.Get("TreeInfo[2].TreeNum"), "101");
    EXPECT_EQ(game.Get("TreeInfo[2].treeType"), "1");
    EXPECT_EQ(game.Get("TreeInfo[1].TreeSprite"), "Tree/Tree_2");
    EXPECT_EQ(game.Get("TreeInfo[2].TreeSprite"), "Special/Special_101");
    game.Wait(0.6);
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.1,4.3.2,0.9.101");
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "3");
    game.Restart();
    game.Wait(0.6);
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.1,4.3.2,0.9.101");
    EXPECT_EQ(game.Get("TreeInfo[2].TreeSprite"), "Special/Special_101");
}

}  // namespace
}  // namespace grovanta
