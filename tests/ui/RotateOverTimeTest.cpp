/*
 * Checks that a spinning object turns at its set degrees per second and that an effect object can
 * switch itself off. Each test builds its own game and runs one frame before it takes a baseline
 * or makes its call, then compares the state afterwards.
 */
#include <gtest/gtest.h>

#include "ui/EffectsTestSupport.h"
#include "ui/FXfalseCtrl.h"
#include "ui/RotateOverTime.h"

namespace grovanta {
namespace {

TEST(RotateOverTime, TurnsAtItsRateAboutEachAxis) {
    Harness game;
    platform::SceneObject* o = AddPanel(game, "Shine", {0, 0, 100, 100});
    auto* spin = o->AddComponent<RotateOverTime>();
    spin->angle_x = 10;
    spin->angle_y = -20;
    spin->angle_z = 90;
    game.Frames(1);
    float before = o->rotation;
    game.Wait(1);
    EXPECT_NEAR(o->rotation - before, 90, 0.01);
    // Unlike the z turn, which is measured from `before`, these totals include the first frame of
    // a sixtieth of a second: 10 * (1 + 1/60) is about 10.17 degrees.
    EXPECT_NEAR(spin->rotationX, 10 * (1 + 1 / 60.f), 0.01);
    EXPECT_NEAR(spin->rotationY, -20 * (1 + 1 / 60.f), 0.01);
}

TEST(RotateOverTime, KeepsTurningPastAFullCircle) {
    Harness game;
    platform::SceneObject* o = AddPanel(game, "Shine", {0, 0, 100, 100});
    o->AddComponent<RotateOverTime>()->angle_z = 180;
    game.Frames(1);
    // Drops the 3 degrees the first frame added (180 / 60). The turn has to go on from this
    // written value: a total kept elsewhere would end at 93, not 90.
    o->rotation = 0;
    game.Wait(2.5);  // 450 degrees: one full turn and a quarter
    EXPECT_NEAR(o->rotation, 90, 0.05);
}

TEST(FXfalseCtrl, HidesItsOwnObject) {
    Harness game;
    platform::SceneObject* holder = AddPanel(game, "Effects", {0, 0, 100, 100});
    platform::SceneObject* fx = holder->CreateChild("LevelUpFX");
    fx->AddComponent<FXfalseCtrl>();
    game.Frames(1);
    EXPECT_EQ(game.Call("FXfalseCtrl.FXfalse"), "ok");
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_TRUE(holder->ActiveSelf());
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

TEST(RotateOverTime, TheGlowOfANewTreeLevelTurnsWhileItIsShown) {
    Harness game;
    platform::SceneObject* popup = game.Engine().FindObject("popupAni");
    ASSERT_NE(popup, nullptr);
    platform::SceneObject* glow = popup->FindDeep("Glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->GetComponent<RotateOverTime>(), nullptr);
    popup->SetActive(true);
    game.Frames(1);
    float before = glow->rotation;
    // A twelfth of a turn a second, as the effects' scene data sets it.
    game.Wait(1);
    EXPECT_NEAR(glow->rotation - before, 30, 0.01);
}

}  // namespace
}  // namespace grovanta
