/*
 * Checks how the board is restored from its saved list, written back and changed by spawning,
 * reuse and clearing. TileList holds x.y.number entries in child order and ObjChildCount their
 * number; the first save comes half a second after the start, so tests wait past it before reading
 * the list. Spawns go through one shared busy flag, and the board is saved and recounted once a
 * new tree has settled. The last test stands apart and checks the random picture of the loading
 * view.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forest/BoardTestSupport.h"
#include "forest/LoadForest_Ctrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeInfo.h"
#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::SavedBoard;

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

// Numbers up to 60 are levels with sprites under Tree, while 101 is a special tree with treeType 1
// and a sprite under Special. The restart reads the list the game wrote itself, so reading and
// writing must agree on the order as well as the format.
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

namespace grovanta {
namespace {

using boardtest::Drag;
using boardtest::SavedList;
using boardtest::Settle;

// A damaged saved board: every sound entry comes back in order, each broken
// one is logged once and left out, and the first save writes the sound board.
struct DamagedList {
    const char* name;
    const char* list;
    // Differs from the real number of entries in some rows, to show that the list alone decides
    // how many trees come back.
    int count;  // "ObjChildCount"; -1: not stored
    const char* restored;
    // Log lines expected in total, one for each entry left out.
    int skippedLines;
};
void PrintTo(const DamagedList& c, std::ostream* out) { *out << c.name; }
const DamagedList kDamagedLists[] = {
    {"an entry with two fields", "3.3.1,4.4,5.5.2", 3, "3.3.1,5.5.2", 1},
    {"an entry with four fields", "3.3.1,4.4.4.4,5.5.2", 3, "3.3.1,5.5.2", 1},
    {"letters instead of numbers", "3.3.1,a.b.c,5.5.2", 3, "3.3.1,5.5.2", 1},
    {"a fraction", "3.3.1,4.5.2.5", 2, "3.3.1", 1},
    {"spaces around a number", "3.3.1, 4.4.2", 2, "3.3.1", 1},
    {"an empty entry", "3.3.1,,5.5.2", 3, "3.3.1,5.5.2", 1},
    {"a trailing separator", "3.3.1,5.5.2,", 3, "3.3.1,5.5.2", 1},
    {"a tile off the board", "3.3.1,10.5.2,5.-1.3,5.5.2", 4, "3.3.1,5.5.2", 2},
    {"no tree number 0", "3.3.1,4.4.0", 2, "3.3.1", 1},
    {"a level above the highest", "3.3.1,4.4.61", 2, "3.3.1", 1},
    {"a number too large for 32 bits", "3.3.1,4.4.99999999999", 2, "3.3.1", 1},
    {"a count below the entries", "3.3.1,4.4.2,5.5.3", 1, "3.3.1,4.4.2,5.5.3", 0},
    {"a count above the entries", "3.3.1,4.4.2", 7, "3.3.1,4.4.2", 0},
    {"no count at all", "3.3.1,4.4.2", -1, "3.3.1,4.4.2", 0},
    {"nothing sound at all", "x,y.z", 2, "3.3.1", 2},
};

class TileSavePositionDamaged : public testing::TestWithParam<DamagedList> {};

TEST_P(TileSavePositionDamaged, RestoresTheSoundEntriesAndSavesThem) {
    const DamagedList& c = GetParam();
    // Has to exist before the Harness, because the entries are skipped, and logged, while the
    // board is being built.
    platform::ScopedLogCapture log;
    Harness game(SavedBoard(c.list, c.count));
    EXPECT_EQ(log.CountContaining("TileSavePosition: skipped"), c.skippedLines);
    game.Wait(0.6);
    EXPECT_EQ(SavedList(game), c.restored);
    // Counted from the restored list and not from c.count, since the save must also correct a
    // wrong stored count: three sound entries stored with a count of 1 are saved with 3.
    int entries = 1;
    for (const char* p = c.restored; *p; ++p) entries += *p == ',';
    EXPECT_EQ(game.Command("pref get ObjChildCount"), std::to_string(entries));
    // The next start reads its own save without complaint.
    game.Restart();
    game.Wait(0.6);
    EXPECT_EQ(SavedList(game), c.restored);
    // The capture spans both starts, so an unchanged total means that the second one skipped
    // nothing.
    EXPECT_EQ(log.CountContaining("TileSavePosition: skipped"), c.skippedLines);
}

INSTANTIATE_TEST_SUITE_P(Lists, TileSavePositionDamaged, testing::ValuesIn(kDamagedLists),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(TileSavePosition, TwoTreesSavedOnOneTileAreBothKept) {
    platform::ScopedLogCapture log;
    Harness game(SavedBoard("4.4.2,4.4.3", 2));
    // Only the later of the two trees is reported, as the first one keeps the tile.
    EXPECT_EQ(log.CountContaining("shares its tile"), 1);
    game.Wait(0.6);
    // The later one moves to the first free tile in tile-map order, (5, 4).
    EXPECT_EQ(SavedList(game), "4.4.2,5.4.3");
    // The move is noted in the log alone; the player sees no warning.
    EXPECT_EQ(game.Shown("WarningbarFade.Warningbar"), "hidden");
}

// The create button's spawn, pressed through its operation.
void PlantBaseTree(Harness& game) { game.Call("TileSavePosition.NewTreeInstantiate"); }

// ButtonCheckbool is on from the spawn until the tree has settled, and all three kinds of spawn
// are refused meanwhile. Each later spawn therefore waits for the one before it.
TEST(TileSavePosition, ASpawnPlantsOnTheFirstFreeTileAndSettlesWithinTwoTenths) {
    Harness game(SavedBoard("3.3.1", 1));
    Settle(game);
    PlantBaseTree(game);
    EXPECT_EQ(game.Get("DragAndDrop.ButtonCheckbool"), "true");
    // A second spawn while the first settles plants nothing.
    PlantBaseTree(game);
    game.Call("TileSavePosition.SpecialTreeInstantiate", 101);
    game.Call("TileSavePosition.RC_NewTreeInstantiate", 5);
    EXPECT_EQ(SavedList(game), "3.3.1");
    game.Wait(0.2);
    EXPECT_EQ(game.Get("DragAndDrop.ButtonCheckbool"), "false");
    // (5, 4) is first in tile-map order; the board is saved and recounted.
    EXPECT_EQ(SavedList(game), "3.3.1,5.4.1");
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[1]"), "2");
    game.Call("TileSavePosition.SpecialTreeInstantiate", 101);
    game.Wait(0.2);
    game.Call("TileSavePosition.RC_NewTreeInstantiate", 5);
    game.Wait(0.25);
    // The free tiles are taken in the order (5, 4), (4, 5), (5, 5), and each new tree becomes the
    // last child, so the list grows at its end.
    EXPECT_EQ(SavedList(game), "3.3.1,5.4.1,4.5.101,5.5.5");
    EXPECT_EQ(game.Get("TreeInfo[2].treeType"), "1");
    EXPECT_EQ(game.Get("TreeInfo[2].TreeSprite"), "Special/Special_101");
    EXPECT_EQ(game.Get("TreeInfo[3].TreeSprite"), "Tree/Tree_5");
}

// After one frame the half-second refresh has not run yet, and a spawn is refused. Had it planted,
// the list would hold a second entry by the time it is read.
TEST(TileSavePosition, ASpawnBeforeTheFirstRefreshPlantsNothing) {
    Harness game;
    game.Frames(1);
    PlantBaseTree(game);
    game.Wait(0.6);
    EXPECT_EQ(SavedList(game), "3.3.1");
}

TEST(TileSavePosition, ABaseTreeReusesATreeRemovedByAMerge) {
    Harness game(SavedBoard("3.3.3,6.2.3", 2));
    Settle(game);
    Drag(game, {3, 3}, {6, 2});
    ASSERT_EQ(SavedList(game), "6.2.4");
    // A merge does not destroy the tree it uses up but parks it under this holder, inactive and
    // with TreeNum 0, ready for the next spawn.
    platform::SceneObject* holder = game.Engine().FindObject("TileDestroy");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->ChildCount(), 1u);
    platform::SceneObject* removed = holder->GetChild(0);
    EXPECT_FALSE(removed->ActiveSelf());
    EXPECT_EQ(removed->GetComponent<TreeInfo>()->TreeNum, 0);
    game.Call("TreeLevelPopup.Close");
    PlantBaseTree(game);
    game.Wait(0.25);
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_TRUE(removed->ActiveSelf());
    // The pointer taken before the spawn is checked, which proves that the same object came back
    // and not a new one. Its number and sprite must be set again, or it would return as the empty
    // tree it was parked as.
    EXPECT_EQ(removed->Parent(), &game.Find<TileSavePosition>()->Object());
    EXPECT_EQ(removed->GetComponent<TreeInfo>()->TreeNum, 1);
    EXPECT_EQ(removed->GetComponent<TreeInfo>()->TreeSprite, "Tree/Tree_1");
    EXPECT_EQ(SavedList(game), "6.2.4,5.4.1");
}

TEST(TileSavePosition, AllDestoryKeepsOnlyTheFirstTreeAndTheNextSaveRecordsIt) {
    Harness game(SavedBoard("3.3.1,4.4.2,5.5.3", 3));
    Settle(game);
    game.Call("TileSavePosition.AllDestory");
    EXPECT_EQ(SavedList(game), "3.3.1,4.4.2,5.5.3") << "it writes nothing itself";
    game.Frames(1);
    // Ending a drag saves the board, which makes this the next save after the clearing.
    game.Call("DragAndDrop.MouseUpCheck");
    EXPECT_EQ(SavedList(game), "3.3.1");
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "1");
}

TEST(TileSavePosition, LeavesStayHiddenWhileTheBoardIsOffScreenAndComeBackAfter) {
    Harness game(SavedBoard("3.3.1,4.4.2", 2));
    game.Wait(3.1);
    EXPECT_EQ(game.Shown("TreeInfo[0].LeafAni"), "shown");
    EXPECT_EQ(game.Shown("TreeInfo[1].LeafAni"), "shown");
    // The flag comes first, because AllTreeLeafAni_OnOff applies the value it finds to the trees
    // already on the board.
    game.Set("DataController.Optimizebool", "true");
    game.Call("TileSavePosition.AllTreeLeafAni_OnOff");
    EXPECT_EQ(game.Shown("TreeInfo[0].LeafAni"), "hidden");
    EXPECT_EQ(game.Shown("TreeInfo[1].LeafAni"), "hidden");
    // As long as the wait that first brought the leaves out, so a tree that ignored the flag would
    // show its leaf again here.
    game.Wait(3.1);
    EXPECT_EQ(game.Shown("TreeInfo[0].LeafAni"), "hidden");
    game.Set("DataController.Optimizebool", "false");
    game.Call("TileSavePosition.AllTreeLeafAni_OnOff");
    // Clearing the flag does not have to bring the leaves back at once; they get the same 3.1 s as
    // after the start.
    game.Wait(3.1);
    EXPECT_EQ(game.Shown("TreeInfo[0].LeafAni"), "shown");
    EXPECT_EQ(game.Shown("TreeInfo[1].LeafAni"), "shown");
}

TEST(LoadForest_Ctrl, EachTimeItAppearsItShowsOneOfItsTwelvePictures) {
    Harness game;
    game.Frames(1);
    // The lookup goes by class name and returns a general component, hence the cast; at(0) throws
    // if the scene has no such view, instead of reading past the end.
    auto* view = static_cast<LoadForest_Ctrl*>(game.Engine().FindComponentsByClass("LoadForest_Ctrl").at(0));
    ASSERT_EQ(view->TFList.size(), 12u);
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        // Becoming active is what draws a picture, so each round ends by switching the view off;
        // otherwise the next SetActive(true) would change nothing.
        view->Object().SetActive(true);
        int shown = 0;
        // Adds 1 for each active picture, so the sum also catches one left on from an earlier
        // round.
        for (platform::SceneObject* picture : view->TFList) shown += picture->ActiveSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(view->TFList.at(static_cast<size_t>(view->shown))->ActiveSelf());
        seen.insert(view->shown);
        view->Object().SetActive(false);
    }
    // With an even draw, 60 rounds would show nearly all twelve pictures; asking for 8 leaves room
    // for chance but still fails a draw that sticks to a few.
    EXPECT_GE(seen.size(), 8u) << "the draw spreads over the pictures";
}

}  // namespace
}  // namespace grovanta
