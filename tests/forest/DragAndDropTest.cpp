#include <gtest/gtest.h>

#include <string>

#include "forest/BoardTestSupport.h"
#include "forest/TileDropCheck.h"
#include "forest/TileMapCtrl.h"
#include "forest/TreeInfo.h"
#include "forest/WarningbarShown.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::Drag;
using boardtest::SavedBoard;
using boardtest::SavedList;
using boardtest::Settle;
using boardtest::TilePoint;
using platform::Vec2;

// How many tiles show their highlight, and how many of them show red.
struct Highlights {
    int shown = 0, red = 0;
};
TreeInfo& Tree(Harness& game, size_t k) {
    return *static_cast<TreeInfo*>(game.Engine().FindComponentsByClass("TreeInfo").at(k));
}

// "X Y" of the k-th tree's iso position.
std::string TreeTile(Harness& game, size_t k) {
    platform::IsoObject* iso = Tree(game, k).Iso();
    return platform::FormatFloat(iso->isoX) + " " + platform::FormatFloat(iso->isoY);
}

Highlights CountHighlights(Harness& game) {
    Highlights h;
    for (platform::SceneObject* tile : game.Find<TileMapCtrl>()->TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        if (!check->TileObj->ActiveSelf()) continue;
        ++h.shown;
        if (check->spr->color == TileDropCheck::kTakenColor) ++h.red;
    }
    return h;
}

TEST(DragAndDrop, PickingUpColoursEveryTileAndLettingGoHidesThem) {
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    Settle(game);
    Vec2 p = TilePoint(game, 3, 3);
    game.Down(p.x, p.y);
    game.Frames(1);
    Highlights held = CountHighlights(game);
    EXPECT_EQ(held.shown, 100);
    EXPECT_EQ(held.red, 2);
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "true");
    EXPECT_EQ(game.Shown("DragAndDrop.EditObj"), "shown");
    game.Up(p.x, p.y);
    game.Frames(1);
    EXPECT_EQ(CountHighlights(game).shown, 0);
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "false");
    EXPECT_EQ(game.Shown("DragAndDrop.EditObj"), "hidden");
}

TEST(DragAndDrop, TheColoursFollowTheHeldTree) {
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    Settle(game);
    auto* map = game.Find<TileMapCtrl>();
    auto colour = [&](int x, int y) {
        return map->TileAt(x, y)->spr->color == TileDropCheck::kTakenColor ? "red" : "green";
    };
    Vec2 from = TilePoint(game, 3, 3), to = TilePoint(game, 7, 1);
    game.Down(from.x, from.y);
    game.Frames(1);
    EXPECT_STREQ(colour(3, 3), "red");
    EXPECT_STREQ(colour(7, 1), "green");
    game.Move(to.x, to.y);
    game.Frames(1);
    EXPECT_STREQ(colour(3, 3), "green");
    EXPECT_STREQ(colour(7, 1), "red");
    EXPECT_STREQ(colour(5, 5), "red");
    EXPECT_EQ(map->TileAt(7, 1)->colcount, 1);
    game.Up(to.x, to.y);
    game.Frames(1);
}

TEST(DragAndDrop, ATreeLetGoOnAFreeTileStaysThereAndIsSaved) {
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    Settle(game);
    Drag(game, {3, 3}, {7, 2});
    EXPECT_EQ(SavedList(game), "7.2.1,5.5.2");
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "1");
    EXPECT_EQ(ShownWarning(game), -1);
}

TEST(DragAndDrop, TheTreeFollowsThePointerTileByTileKeepingTheGrabOffset) {
    Harness game(SavedBoard("3.3.1", 1));
    Settle(game);
    // Grabbed near the tile's right edge: the tree stays where it was until the
    // pointer has moved a whole tile, and then jumps by whole tiles.
    Vec2 grab = TilePoint(game, 3.4f, 3.0f);
    game.Down(grab.x, grab.y);
    game.Frames(1);
    const struct {
        float pointerX, pointerY;
        const char* tree;
    } steps[] = {{3.8f, 3.0f, "3 3"}, {4.3f, 3.0f, "4 3"}, {6.0f, 3.2f, "6 3"}, {5.4f, 5.4f, "5 5"}};
    for (auto step : steps) {
        Vec2 p = TilePoint(game, step.pointerX, step.pointerY);
        game.Move(p.x, p.y);
        game.Frames(1);
        EXPECT_EQ(TreeTile(game, 0), step.tree) << "pointer at " << step.pointerX << ", " << step.pointerY;
    }
    game.Up(0, 0);
    game.Frames(1);
}

// Every refused drop sends the tree back to where it was picked up, shows
// "non-deployable location." and keeps the old place in the saved list.
struct RefusedDrop {
    const char* name;
    Vec2 to;
};
void PrintTo(const RefusedDrop& c, std::ostream* out) { *out << c.name; }
const RefusedDrop kRefusedDrops[] = {
    {"off the board at X = 10", {10, 5}},
    {"off the board at Y = -1", {4, -1}},
    {"on a taken tile with another level", {5, 5}},
    {"on a tree at the top level", {6, 6}},
};

class DragAndDropRefused : public testing::TestWithParam<RefusedDrop> {};

TEST_P(DragAndDropRefused, SendsTheTreeBackWithAWarning) {
    Harness game(SavedBoard("3.3.1,5.5.2,6.6.60,0.0.60", 4));
    Settle(game);
    if (std::string(GetParam().name).find("top level") != std::string::npos) {
        // Two trees at the top level: drag the one on (0, 0) onto (6, 6).
        Drag(game, {0, 0}, GetParam().to);
        EXPECT_EQ(SavedList(game), "3.3.1,5.5.2,6.6.60,0.0.60");
        EXPECT_EQ(game.Get("TreeInfo[3].TreeNum"), "60");
    } else {
        Drag(game, {3, 3}, GetParam().to);
        EXPECT_EQ(SavedList(game), "3.3.1,5.5.2,6.6.60,0.0.60");
        EXPECT_EQ(game.Get("TreeInfo[1].TreeNum"), "2");
    }
    EXPECT_EQ(ShownWarning(game), 6);
    EXPECT_EQ(game.Get("WarningbarFade.Warningbar/6"), "non-deployable location.");
    EXPECT_EQ(game.Get("DragAndDrop.TileNotbool"), "false");
    // The next drag onto a free tile is not refused by anything left over.
    game.Wait(0.2);
    Drag(game, {3, 3}, {8, 1});
    EXPECT_EQ(SavedList(game).substr(0, 5), "8.1.1");
}

INSTANTIATE_TEST_SUITE_P(Drops, DragAndDropRefused, testing::ValuesIn(kRefusedDrops),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(DragAndDrop, EqualTreesMergeOnTheOtherTreesTileAndTheDragEnds) {
    Harness game(SavedBoard("3.3.3,6.2.3,5.5.1", 3));
    Settle(game);
    Vec2 from = TilePoint(game, 3, 3), to = TilePoint(game, 6, 2);
    game.Down(from.x, from.y);
    game.Frames(1);
    game.Move(to.x, to.y);
    game.Frames(1);
    // Merged on contact, before the pointer goes up: the drag is over.
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "4");
    EXPECT_EQ(game.Get("TreeInfo[0].TreeSprite"), "Tree/Tree_4");
    EXPECT_EQ(game.Get("DragAndDrop.target"), "null");
    EXPECT_EQ(SavedList(game), "6.2.4,5.5.1");
    EXPECT_EQ(game.Get("TileSavePosition.Chcount"), "2");
    // Moving on does not carry the merged tree along.
    Vec2 away = TilePoint(game, 8, 8);
    game.Move(away.x, away.y);
    game.Frames(1);
    game.Up(away.x, away.y);
    game.Frames(1);
    EXPECT_EQ(SavedList(game), "6.2.4,5.5.1");
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[4]"), "1");
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[3]"), "0");
    EXPECT_EQ(ShownWarning(game), -1);
}

// The tree that rose from a merge by hand is no longer the held one: the drag
// it came from is over.
TEST(DragAndDrop, TheSurvivorOfAMergeIsNotLeftHeld) {
    Harness game(SavedBoard("3.3.3,6.2.3", 2));
    Settle(game);
    Drag(game, {3, 3}, {6, 2});
    ASSERT_EQ(game.Get("TreeInfo[0].TreeNum"), "4");
    EXPECT_EQ(game.Get("TreeInfo[0].dropbool"), "false");
    EXPECT_EQ(game.Get("TreeInfo[1].dropbool"), "false");
}

TEST(DragAndDrop, APressOverAButtonNeverPicksATree) {
    Harness game(SavedBoard("3.3.1", 1));
    Settle(game);
    // Put a tree right under the zoom button, in the forest view's top-left corner.
    platform::SceneObject* button = game.Engine().FindObject("ZoomButton");
    ASSERT_NE(button, nullptr);
    Vec2 centre = button->WorldRect().Center();
    Vec2 tile = platform::Vec2{};
    {
        auto* camera = platform::Camera::Main();
        platform::Vec3 w = camera->CanvasToWorld(centre);
        tile = game.Engine().Iso().FromWorld({w.x, w.y});
    }
    Tree(game, 0).Iso()->SetIsoPosition(std::round(tile.x), std::round(tile.y));
    game.Down(centre.x, centre.y);
    game.Frames(1);
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "false");
    EXPECT_EQ(game.Get("DragAndDrop.target"), "null");
    game.Up(centre.x, centre.y);
    game.Frames(1);
}

TEST(DragAndDrop, WhileAutoMergeRunsTouchingATreeDoesNothing) {
    Harness game(SavedBoard("3.3.1", 1));
    Settle(game);
    game.Set("DataController.AutoRutinebool", "true");
    Drag(game, {3, 3}, {7, 7});
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "false");
    EXPECT_EQ(SavedList(game), "3.3.1");
    EXPECT_EQ(CountHighlights(game).shown, 0);
}

TEST(DragAndDrop, TileAnswersTheCanvasPointOfAnyTileUnderTheCurrentCamera) {
    Harness game;
    game.Frames(1);
    auto* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec2 tiles[] = {{0, 0}, {9, 9}, {10, 5}, {-3, 20}, {4.5f, 4.5f}};
    for (int framing : {1, 3}) {
        game.Call("CamZoomInOut.CamCurrentState", framing);
        for (Vec2 t : tiles) {
            Vec2 p = TilePoint(game, t.x, t.y);
            // Back through the camera and the iso projection to the same tile.
            platform::Vec3 w = camera->CanvasToWorld(p);
            Vec2 back = game.Engine().Iso().FromWorld({w.x, w.y});
            EXPECT_NEAR(back.x, t.x, 1e-3) << framing;
            EXPECT_NEAR(back.y, t.y, 1e-3) << framing;
        }
    }
    // Off the board and off the screen: still a point, outside 720 x 1280.
    Vec2 far = TilePoint(game, -3, 20);
    EXPECT_LT(far.x, 0);
    EXPECT_EQ(game.Command("tile a b"), "error: bad point a b");
}

TEST(DragAndDrop, ADropDuringASpawnIsSettledWhenTheSpawnHas) {
    Harness game(SavedBoard("3.3.1,5.5.2", 2));
    Settle(game);
    Vec2 from = TilePoint(game, 3, 3), to = TilePoint(game, 5, 5);
    game.Down(from.x, from.y);
    game.Frames(1);
    game.Move(to.x, to.y);
    game.Frames(1);
    // A tree is planted while this one is held; the drop onto a taken tile
    // falls into the spawn's settling time.
    game.Call("TileSavePosition.NewTreeInstantiate");
    game.Up(to.x, to.y);
    game.Frames(1);
    EXPECT_EQ(game.Get("DragAndDrop.ButtonCheckbool"), "true");
    game.Wait(0.25);
    EXPECT_EQ(ShownWarning(game), 6);
    EXPECT_EQ(SavedList(game), "3.3.1,5.5.2,5.4.1");
    EXPECT_EQ(CountHighlights(game).shown, 0);
}

TEST(TileMapCtrl, TheFreeTileListHoldsExactlyTheEmptyTilesInTileMapOrder) {
    Harness game(SavedBoard("4.4.1,5.4.2,3.3.101,9.9.7", 4));
    Settle(game);
    // The framing that shows the whole board, so the far corners can be reached.
    game.Call("CamZoomInOut.CamCurrentState", 3);
    auto* map = game.Find<TileMapCtrl>();
    ASSERT_EQ(map->TileMapList.size(), 100u);
    std::vector<platform::SceneObject*> expected;
    for (platform::SceneObject* tile : map->TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        std::pair at{check->TileX(), check->TileY()};
        if (at != std::pair{4, 4} && at != std::pair{5, 4} && at != std::pair{3, 3} && at != std::pair{9, 9})
            expected.push_back(tile);
    }
    EXPECT_EQ(map->TileMapPlaceList, expected);
    // After a drop the list is rebuilt: the left tile is free again, the new one taken.
    Drag(game, {9, 9}, {0, 0});
    ASSERT_EQ(SavedList(game), "4.4.1,5.4.2,3.3.101,0.0.7");
    game.Wait(0.2);
    EXPECT_EQ(map->TileMapPlaceList.size(), 96u);
    for (platform::SceneObject* tile : map->TileMapPlaceList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        EXPECT_FALSE(check->TileX() == 0 && check->TileY() == 0);
    }
    EXPECT_EQ(map->TileMapPlaceList.back(), map->TileMapList.back()) << "(9, 9) is free again, last in order";
}

TEST(TileMapCtrl, TheFreeTileListIsEmptyUntilItsFirstRefresh) {
    Harness game;
    game.Frames(1);
    EXPECT_TRUE(game.Find<TileMapCtrl>()->TileMapPlaceList.empty());
    game.Wait(0.5);
    EXPECT_EQ(game.Find<TileMapCtrl>()->TileMapPlaceList.size(), 99u);
}

}  // namespace
}  // namespace grovanta
