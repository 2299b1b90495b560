/*
 * Checks a panel that slides between a start and an end position. The first frame settles the
 * target and, if asked to, takes the start from where the panel stands and the end from the
 * offset. Switch then sends it to the other end each time, while MoveForward and MoveReward name
 * the direction. Positions are read from the panel's rectangle after waiting for part or all of
 * the half second a slide takes here.
 */
#include <gtest/gtest.h>

#include "ui/EffectsTestSupport.h"
#include "ui/UIMoveTransition.h"

namespace grovanta {
namespace {

using platform::SceneObject;
using platform::Vec2;

// Only the corner is compared, since a slide leaves the size out of account.
Vec2 At(const SceneObject& o) { return {o.rect.x, o.rect.y}; }

UIMoveTransition* AddTransition(SceneObject* panel) {
    auto* t = panel->AddComponent<UIMoveTransition>();
    t->transitionTime = 0.5f;
    return t;
}

TEST(UIMoveTransition, CapturesItsStartAndEndsAnOffsetAway) {
    struct Case {
        bool percent;
        float offsetX, offsetY;
        Vec2 end;
    } cases[] = {
        {false, 300, -40, {400, 160}},
        {true, -0.5f, 0.25f, {100 - 360, 200 + 320}},  // half the 720 px screen left, a quarter of 1280 down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent ? "screen percent" : "pixels");
        Harness game;
        SceneObject* panel = AddPanel(game, "Panel", {100, 200, 300, 400});
        auto* t = AddTransition(panel);
        t->useInitialStartPosition = true;
        t->useScreenPercent = c.percent;
        t->offset_x = c.offsetX;
        t->offset_y = c.offsetY;
        game.Frames(1);
        // No target was set, so the component has taken the object it sits on.
        EXPECT_EQ(t->target, panel);
        // The request to capture is used up once served; a second capture in mid-slide would shift
        // both ends.
        EXPECT_FALSE(t->useInitialStartPosition);
        EXPECT_EQ(Vec2(t->startPosition_x, t->startPosition_y), Vec2(100, 200));
        // In pixels the end is the start plus the offset: 100 + 300 = 400 and 200 - 40 = 160.
        EXPECT_EQ(Vec2(t->endPosition_x, t->endPosition_y), c.end);
        EXPECT_EQ(At(*panel), Vec2(100, 200)) << "nothing moves before the first switch";
    }
}

TEST(UIMoveTransition, SwitchSlidesOutOverItsTimeAndSwitchingAgainBringsItBack) {
    Harness game;
    SceneObject* panel = AddPanel(game, "Panel", {100, 200, 300, 400});
    auto* t = AddTransition(panel);
    t->useInitialStartPosition = true;
    t->offset_x = 600;
    game.Frames(1);

    EXPECT_EQ(game.Call("UIMoveTransition.Switch"), "ok");
    EXPECT_EQ(game.Get("UIMoveTransition.initialPos"), "true");
    game.Wait(0.25);
    // Eased out: most of the way there at half time, but not yet arrived.
    EXPECT_GT(panel->rect.x, 100 + 0.9f * 600);
    // With the check above, this puts the panel between 640 and 700 at half time; a steady slide
    // would only be at 400.
    EXPECT_LT(panel->rect.x, 700);
    game.Wait(0.25);
    EXPECT_EQ(At(*panel), Vec2(700, 200));

    EXPECT_EQ(game.Call("UIMoveTransition.Switch"), "ok");
    EXPECT_EQ(game.Get("UIMoveTransition.initialPos"), "false");
    game.Wait(0.5);
    EXPECT_EQ(At(*panel), Vec2(100, 200));
    // A second longer than the slide needs, to show that the panel stays put once it is back.
    game.Wait(1);
    EXPECT_EQ(At(*panel), Vec2(100, 200));
}

TEST(UIMoveTransition, WithoutACapturedStartMovesBetweenTheScenePositions) {
    Harness game;
    SceneObject* panel = AddPanel(game, "Panel", {0, 0, 300, 400});
    SceneObject* other = AddPanel(game, "Moved", {5, 5, 50, 50});
    auto* t = AddTransition(panel);
    // The component sits on one panel and moves another, so a mix-up of the two shows in the
    // checks on both.
    t->target = other;
    t->startPosition_x = 20;
    t->startPosition_y = 30;
    t->endPosition_x = -400;
    t->endPosition_y = 900;
    game.Frames(1);
    t->MoveForward();
    game.Wait(0.5);
    EXPECT_EQ(At(*other), Vec2(-400, 900));
    EXPECT_EQ(At(*panel), Vec2(0, 0));
    t->MoveReward();
    game.Wait(0.5);
    EXPECT_EQ(At(*other), Vec2(20, 30)) << "back to the start set in the scene, not to where it first stood";
}

TEST(UIMoveTransition, ASwitchInMidSlideTurnsRoundFromWhereThePanelIs) {
    Harness game;
    SceneObject* panel = AddPanel(game, "Panel", {100, 200, 300, 400});
    auto* t = AddTransition(panel);
    t->useInitialStartPosition = true;
    t->offset_y = 500;
    game.Frames(1);
    t->Switch();
    game.Wait(0.1);
    float reached = panel->rect.y;
    // Makes sure the slide is really between its ends (200 and 700); otherwise the turn below
    // would prove nothing.
    ASSERT_GT(reached, 200);
    ASSERT_LT(reached, 700);
    t->Switch();
    game.Frames(1);
    EXPECT_LT(panel->rect.y, reached) << "it heads back at once";
    // The way back from a half-done slide must not take longer than a whole one.
    game.Wait(0.5);
    EXPECT_EQ(At(*panel), Vec2(100, 200));
}

TEST(UIMoveTransition, UpdateStepsSetTheTargetPosition) {
    Harness game;
    SceneObject* panel = AddPanel(game, "Panel", {1, 2, 3, 4});
    AddTransition(panel);
    game.Frames(1);
    // Sets the position directly, with no slide running and no frame in between.
    EXPECT_EQ(game.Call("UIMoveTransition.OnTransitionUpdate", 40, 50), "ok");
    EXPECT_EQ(At(*panel), Vec2(40, 50));
}

}  // namespace
}  // namespace grovanta
