// What the saved board holds while a tree is dragged: the tree stays on the
// tile it was picked up from until it is dropped, whatever else saves the
// board meanwhile, and no new tree is planted on that tile.

#include <gtest/gtest.h>

#include <string>

#include "forest/BoardTestSupport.h"
#include "forest/WarningbarShown.h"
#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::SavedBoard;
using boardtest::SavedList;
using boardtest::Settle;
using boardtest::TilePoint;
using platform::Vec2;

void Press(Harness& game, Vec2 tile) {
    Vec2 p = TilePoint(game, tile.x, tile.y);
    game.Down(p.x, p.y);
    game.Frames(1);
}

void MoveTo(Harness& game, Vec2 tile) {
    Vec2 p = TilePoint(game, tile.x, tile.y);
    game.Move(p.x, p.y);
    game.Frames(1);
}

void Release(Harness& game, Vec2 tile) {
    Vec2 p = TilePoint(game, tile.x, tile.y);
    game.Up(p.x, p.y);
    game.Frames(1);
}

// A spawn asked for just before the pick-up completes 0.2 s later, inside the
// drag, and saves the board while the tree hovers somewhere else.
struct HoverCase {
    const char* name;
    Vec2 hover;
    const char* afterRelease;
    int warning;  // shown at the release, -1 for none
};
void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }
const HoverCase kHovers[] = {
    {"over another trees tile", {5, 5}, "3.3.1,5.5.2,5.4.1", 6},
    {"over a free tile", {7, 2}, "7.2.1,5.5.2,5.4.1", -1},
    {"off the board", {4, -1}, "3.3.1,5.5.2,5.4.1", 6},
};

class DragAndDropSave : public testing::TestWithParam<HoverCase> {};

// The tree on (3, 3) picked up and held over `hover` while a spawn settles.
void DragWhileASpawnSettles(Harness& game, Vec2 hover) {
    Settle(game);
    // (5, 4) is the first free tile: the new tree stands there at once.
    game.Call("TileSavePosition.NewTreeInstantiate");
    Press(game, {3, 3});
    MoveTo(game, hover);
    game.Wait(0.25);
}

TEST_P(DragAndDropSave, ASaveInsideADragHoldsTheTreeOnItsPickUpTile) {
    const HoverCase& c = GetParam();
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    DragWhileASpawnSettles(game, c.hover);
    EXPECT_EQ(SavedList(game), "3.3.1,5.5.2,5.4.1");
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "3");
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "true");
    Release(game, c.hover);
    EXPECT_EQ(SavedList(game), c.afterRelease);
    EXPECT_EQ(ShownWarning(game), c.warning);
}

TEST_P(DragAndDropSave, KilledInsideADragTheNextStartMovesNoTree) {
    const HoverCase& c = GetParam();
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    DragWhileASpawnSettles(game, c.hover);
    platform::ScopedLogCapture log;
    game.Restart();
    game.Wait(0.6);
    EXPECT_EQ(log.CountContaining("shares its tile"), 0);
    EXPECT_EQ(SavedList(game), "3.3.1,5.5.2,5.4.1");
}

INSTANTIATE_TEST_SUITE_P(Hovering, DragAndDropSave, testing::ValuesIn(kHovers),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(DragAndDropSave, ATreePlantedDuringADragNeverTakesThePickUpTile) {
    // The held tree stands on (5, 4), the first tile in tile-map order.
    Harness game(SavedBoard("5.4.1,3.3.2", 2));
    Settle(game);
    Press(game, {5, 4});
    MoveTo(game, {7, 2});
    // Each plant settles inside the drag and refreshes the free tiles while
    // the tree is away from its tile.
    game.Call("TileSavePosition.NewTreeInstantiate");
    game.Wait(0.25);
    game.Call("TileSavePosition.NewTreeInstantiate");
    game.Wait(0.25);
    EXPECT_EQ(SavedList(game), "5.4.1,3.3.2,4.5.1,5.5.1");
    // Dropped on the level-2 tree, it is refused and goes back to its tile, which is still its own.
    MoveTo(game, {3, 3});
    Release(game, {3, 3});
    EXPECT_EQ(ShownWarning(game), 6);
    EXPECT_EQ(SavedList(game), "5.4.1,3.3.2,4.5.1,5.5.1");
    platform::ScopedLogCapture log;
    game.Restart();
    game.Wait(0.6);
    EXPECT_EQ(log.CountContaining("shares its tile"), 0);
    EXPECT_EQ(SavedList(game), "5.4.1,3.3.2,4.5.1,5.5.1");
}

TEST(DragAndDropSave, APickUpAloneSavesNothingAndAReleaseSavesOnce) {
    Harness game(SavedBoard("3.3.1,4.4.2,5.5.3", 3));
    Settle(game);
    // The board changes without a save of its own; a bare pick-up does not record it.
    game.Call("TileSavePosition.AllDestory");
    game.Frames(1);
    const int before = game.Prefs().WriteCount();
    Press(game, {3, 3});
    EXPECT_EQ(game.Prefs().WriteCount(), before);
    EXPECT_EQ(SavedList(game), "3.3.1,4.4.2,5.5.3");
    MoveTo(game, {7, 2});
    Release(game, {7, 2});
    // "TileList" and "ObjChildCount", once.
    EXPECT_EQ(game.Prefs().WriteCount(), before + 2);
    EXPECT_EQ(SavedList(game), "7.2.1");
}

}  // namespace
}  // namespace grovanta
