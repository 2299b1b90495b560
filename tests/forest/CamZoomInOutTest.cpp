/*
 * Tests the forest camera through the running game: the three numbered framings that the zoom
 * controls step through, and the panning, pinching and wheel zoom that move the camera between
 * them. Every test builds its own Harness, feeds it pointer events or named calls, and then reads
 * the camera, component fields or preferences back. Pointer, touch and wheel input is followed by
 * a frame before its result is checked. Tests that pan or tap mostly close the start-up popup
 * first, while those that call a component by name don't need the pointer to reach anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forest/CamMoveDragZoom.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::Camera;
using platform::Vec2;
using platform::Vec3;

// Centre of the zoom button, in canvas pixels.
constexpr float kZoomX = 60, kZoomY = 170;

// Looked up again on each call, so a check made after Restart reads the camera of the restarted
// game rather than a kept reference. The scene must hold a Camera, as the result is dereferenced
// at once.
Camera& MainCamera(Harness& game) { return *game.Find<Camera>(); }

struct Framing {
    int count;
    float size, x, y;
};
// Framing n sits at index n - 1, and the step lists in the tests below are indices: {1, 2, 0}
// means framings 2, 3 and 1. All three have x = 0, which the panning test further down relies on.
const Framing kFramings[] = {{1, 8.5f, 0, -0.5f}, {2, 11.5f, 0, -2}, {3, 20, 0, -4.5f}};

// Compares both the camera and the number on screen, so a framing applied without its label, or
// the other way round, fails too.
void ExpectFraming(Harness& game, const Framing& f) {
    Camera& cam = MainCamera(game);
    EXPECT_FLOAT_EQ(cam.orthographicSize, f.size) << "framing " << f.count;
    EXPECT_FLOAT_EQ(cam.Object().position.x, f.x) << "framing " << f.count;
    EXPECT_FLOAT_EQ(cam.Object().position.y, f.y) << "framing " << f.count;
    EXPECT_EQ(game.Get("CamZoomInOut.countText"), std::to_string(f.count));
}

TEST(CamZoomInOut, FreshInstallShowsFramingOne) {
    Harness game;
    game.Frames(1);
    ExpectFraming(game, kFramings[0]);
    EXPECT_EQ(game.Get("CamZoomInOut.Camcount"), "1");
}

TEST(CamZoomInOut, ZoomButtonCyclesOneTwoThreeOneAndStoresEachStep) {
    Harness game;
    FirstFrameWithPopupClosed(game);
    // The game starts at framing 1, so the first tap must already give framing 2. The preference
    // is read after each tap, which proves that every step is stored and not just the last.
    for (int step : {1, 2, 0}) {
        game.Tap(kZoomX, kZoomY);
        ExpectFraming(game, kFramings[step]);
        EXPECT_EQ(game.Command("pref get Camcount_"), std::to_string(kFramings[step].count));
    }
}

TEST(CamZoomInOut, ZoomOutCyclesThreeTwoOneThree) {
    Harness game;
    game.Frames(1);
    // Going out from framing 1 wraps round to framing 3, and the fourth call wraps a second time.
    for (int step : {2, 1, 0, 2}) {
        EXPECT_EQ(game.Call("CamZoomInOut.ZoomOutBtn"), "ok");
        ExpectFraming(game, kFramings[step]);
    }
}

TEST(CamZoomInOut, RestartShowsTheFramingChosenLast) {
    Harness game;
    game.Frames(1);
    // Two steps lead from 1 to 3. Ending on a framing other than the fresh-install one matters,
    // because a restart that forgot the choice would show framing 1.
    game.Call("CamZoomInOut.ZoomInBtn");
    game.Call("CamZoomInOut.ZoomInBtn");
    game.Restart();
    game.Frames(1);
    ExpectFraming(game, kFramings[2]);
}

TEST(CamZoomInOut, AnUnknownFramingLeavesTheCameraButShowsTheNumber) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Call("CamZoomInOut.CamCurrentState", 7), "ok");
    // 8.5 is the size of framing 1, which was showing before the call.
    EXPECT_FLOAT_EQ(MainCamera(game).orthographicSize, 8.5f);
    EXPECT_EQ(game.Get("CamZoomInOut.countText"), "7");
}

// In the widest framing every tile lies inside the forest view, and no
// control anywhere in the scene takes a press over any part of a tile.
TEST(CamZoomInOut, FramingThreeShowsEveryTileUncovered) {
    Harness game;
    FirstFrameWithPopupClosed(game);
    game.Call("CamZoomInOut.CamCurrentState", 3);
    game.Frames(1);
    platform::Engine& engine = game.Engine();
    Camera& cam = MainCamera(game);
    const platform::IsoWorld& iso = engine.Iso();
    // The centre and four points just inside each tile's corners.
    const Vec2 probes[] = {{0, 0}, {-0.45f, 0}, {0.45f, 0}, {0, -0.45f}, {0, 0.45f}};
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (Vec2 d : probes) {
                // Offsets are in tile units and a tile reaches half a unit from its centre, so
                // 0.45 stays just inside it. With 100 tiles this makes 500 points.
                Vec2 w = iso.ToWorld(x + d.x, y + d.y);
                Vec2 p = cam.WorldToCanvas(Vec3{w.x, w.y, 0});
                EXPECT_TRUE(p.x >= 0 && p.x < 720 && p.y >= 110 && p.y < 700)
                    << "tile " << x << "," << y << " at " << p.x << "," << p.y;
                // Null means that a press here would go past the controls to the board. The name
                // is read only on a hit, so the failure message is well defined either way.
                platform::SceneObject* hit = engine.Events().Raycast(p);
                EXPECT_EQ(hit, nullptr) << "tile " << x << "," << y << " under " << (hit ? hit->name : "");
            }
}

// Where the board's centre is on the canvas now.
Vec2 BoardCentre(Harness& game) {
    // Tiles run from 0 to 9 on both axes, so the middle lies at 4.5, between tiles 4 and 5.
    Vec2 w = game.Engine().Iso().ToWorld(4.5f, 4.5f);
    return MainCamera(game).WorldToCanvas(Vec3{w.x, w.y, 0});
}

// A press on open ground between the corner buttons, above the board of framing 1.
constexpr float kGroundX = 360, kGroundY = 240;

TEST(CamMoveDragZoom, OneFingerDragMovesTheBoardWithTheFinger) {
    Harness game;
    FirstFrameWithPopupClosed(game);
    Vec2 before = BoardCentre(game);
    game.Down(kGroundX, kGroundY);
    game.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        game.Move(kGroundX + 5 * i, kGroundY);
        game.Frames(1);
    }
    game.Up(kGroundX + 50, kGroundY);
    game.Frames(1);
    Vec2 after = BoardCentre(game);
    // Asks only for a clear move to the right, not for the finger's 50 pixels, because the pan
    // runs at its own speed.
    EXPECT_GT(after.x, before.x + 1);
    EXPECT_NEAR(after.y, before.y, 0.01f);
    EXPECT_EQ(game.Get("CamMoveDragZoom.prevDistance"), "0");
}

// The board follows the finger at a constant speed: every drag event moves the
// camera by moveSpeed x frame time, whether the finger crawls or flicks.
TEST(CamMoveDragZoom, PanningSpeedDoesNotDependOnTheFingersSpeed) {
    for (float pixelsPerFrame : {2.f, 30.f}) {
        // A new game for each speed, so the second run doesn't start from a camera the first has
        // already moved.
        Harness game;
        FirstFrameWithPopupClosed(game);
        auto* pan = game.Find<CamMoveDragZoom>();
        const float startX = MainCamera(game).Object().position.x;
        game.Down(kGroundX, kGroundY);
        game.Frames(1);
        constexpr int kMoves = 5;
        for (int i = 1; i <= kMoves; ++i) {
            game.Move(kGroundX - pixelsPerFrame * i, kGroundY);
            game.Frames(1);
        }
        // prevPos reads back as whole numbers: 360 - 2 x 5 gives "[350, 240]" for the slow finger
        // and 360 - 30 x 5 gives "[210, 240]" for the fast one.
        const int lastX = static_cast<int>(kGroundX - pixelsPerFrame * kMoves);
        std::string expected = "[";
        expected += std::to_string(lastX);
        expected += ", 240]";
        EXPECT_EQ(game.Get("CamMoveDragZoom.prevPos"), expected);
        game.Up(kGroundX - pixelsPerFrame * kMoves, kGroundY);
        game.Frames(1);
        // The finger went left, so the camera went right.
        EXPECT_NEAR(MainCamera(game).Object().position.x - startX, kMoves * pan->moveSpeed / 60.f, 1e-3f)
            << pixelsPerFrame << " px per frame";
        // Letting go clears the remembered position, so the next press can't be measured against
        // the end of this drag.
        EXPECT_EQ(game.Get("CamMoveDragZoom.prevPos"), "[0, 0]");
    }
}

TEST(CamMoveDragZoom, ZoomButtonUndoesPanning) {
    Harness game;
    FirstFrameWithPopupClosed(game);
    game.Down(kGroundX, kGroundY);
    game.Frames(1);
    for (int i = 1; i <= 20; ++i) {
        game.Move(kGroundX - 4 * i, kGroundY + 2 * i);
        game.Frames(1);
    }
    game.Up(kGroundX - 80, kGroundY + 40);
    game.Frames(1);
    // Without a real shift here the last check would pass for nothing, since x starts at 0 as
    // well.
    ASSERT_NE(MainCamera(game).Object().position.x, 0.f);
    game.Call("CamZoomInOut.ZoomInBtn");
    EXPECT_FLOAT_EQ(MainCamera(game).Object().position.x, 0);
}

// However long the player drags, in any direction and at any framing, the
// board's centre stays inside the kept area, so the board is never lost.
TEST(CamMoveDragZoom, LongDragsNeverLoseTheBoard) {
    const Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    for (int framing = 1; framing <= 3; ++framing)
        for (Vec2 d : directions) {
            Harness game;
            game.Frames(1);
            game.Call("CamZoomInOut.CamCurrentState", framing);
            game.Frames(1);
            Vec2 p{kGroundX, kGroundY};
            game.Down(p.x, p.y);
            game.Frames(1);
            // Small steps keep the pointer on screen while the drag goes on for five seconds.
            for (int i = 0; i < 300; ++i) {
                Vec2 next = p + d * 0.5f;
                // Half a pixel per frame covers at most 150 pixels, so sideways drags end at x =
                // 210 or 510. Only drags towards smaller y meet the clamp: from 240 they reach 111
                // after 258 steps, and the remaining moves repeat the same point.
                p = {std::clamp(next.x, 1.f, 719.f), std::clamp(next.y, 111.f, 699.f)};
                game.Move(p.x, p.y);
                game.Frames(1);
            }
            game.Up(p.x, p.y);
            game.Frames(1);
            auto* pan = game.Find<CamMoveDragZoom>();
            Vec2 c = BoardCentre(game);
            const platform::Rect& keep = pan->keepBoardCentreIn;
            // The area is in canvas pixels, like the centre compared with it, and half a pixel of
            // slack is allowed on each side.
            EXPECT_GE(c.x, keep.x - 0.5f) << framing << " " << d.x << "," << d.y;
            EXPECT_LE(c.x, keep.x + keep.w + 0.5f) << framing << " " << d.x << "," << d.y;
            EXPECT_GE(c.y, keep.y - 0.5f) << framing << " " << d.x << "," << d.y;
            EXPECT_LE(c.y, keep.y + keep.h + 0.5f) << framing << " " << d.x << "," << d.y;
        }
}

TEST(CamMoveDragZoom, PinchStaysWithinItsLimitsByAtMostOneStep) {
    Harness game;
    game.Frames(1);
    auto* pan = game.Find<CamMoveDragZoom>();
    // The zoom done in one frame of 1/60 s, which is how far the size may overshoot a limit.
    const float step = pan->zoomSpeed / 60.f;
    Camera& cam = MainCamera(game);
    // Fingers moving apart zoom in; together, zoom out.
    for (float sign : {1.f, -1.f}) {
        // The gap changes by 0.7 x 600 = 420 pixels, from 40 up to 460 or from 500 down to 80. It
        // stays positive, so the fingers never cross and the direction of the pinch never flips.
        float gap = sign > 0 ? 40 : 500;
        for (int i = 0; i < 600; ++i) {
            gap += sign * 0.7f;
            game.Engine().GetInput().SetTouches({{0, {360 - gap / 2, 400}}, {1, {360 + gap / 2, 400}}});
            game.Frames(1);
            EXPECT_GE(cam.orthographicSize, CamMoveDragZoom::kMinSize - step - 1e-4f);
            EXPECT_LE(cam.orthographicSize, CamMoveDragZoom::kMaxSize + step + 1e-4f);
        }
        // The bounds in the loop would also hold if nothing zoomed, so this checks that the limit
        // was really reached.
        if (sign > 0)
            EXPECT_LT(cam.orthographicSize, CamMoveDragZoom::kMinSize + 1e-4f);
        else
            EXPECT_GT(cam.orthographicSize, CamMoveDragZoom::kMaxSize - 1e-4f);
        // Lifting both fingers must reset the stored distance, or the next round would compare its
        // first gap of 500 with the last one of 460.
        game.Engine().GetInput().SetTouches({});
        game.Frames(1);
        EXPECT_EQ(game.Get("CamMoveDragZoom.prevDistance"), "0");
    }
}

TEST(CamMoveDragZoom, MouseWheelZoomsTheForest) {
    Harness game;
    FirstFrameWithPopupClosed(game);
    game.Move(kGroundX, kGroundY);
    game.Engine().GetInput().QueueWheel(2);
    game.Frames(1);
    EXPECT_FLOAT_EQ(MainCamera(game).orthographicSize, 8.5f - 2 * game.Find<CamMoveDragZoom>()->wheelStep);
    // Far more than the range allows. Unlike the pinch, the wheel has to stop exactly on the
    // limit, with no overshoot.
    game.Engine().GetInput().QueueWheel(-100);
    game.Frames(1);
    EXPECT_FLOAT_EQ(MainCamera(game).orthographicSize, CamMoveDragZoom::kMaxSize);
}

TEST(CamMoveDragZoom, APressOnAButtonDoesNotPan) {
    Harness game;
    game.Frames(1);
    Vec3 before = MainCamera(game).Object().position;
    game.Down(kZoomX, kZoomY);
    game.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // The pointer travels 100 pixels both ways from the button's centre. Where the press began
        // decides, so the camera must not move at all and the positions are compared exactly.
        game.Move(kZoomX + 10 * i, kZoomY + 10 * i);
        game.Frames(1);
    }
    game.Up(kZoomX + 100, kZoomY + 100);
    game.Frames(1);
    EXPECT_EQ(MainCamera(game).Object().position, before);
}

}  // namespace
}  // namespace grovanta
