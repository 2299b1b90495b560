/*
 * Checks the easing curve and four gauge components against simulated time. A test starts a
 * Harness, runs a frame, adds a gauge to a fresh object or finds the scene's own, sets its fields
 * and lets time pass with Wait. The gauges differ in what happens when they are full: one starts
 * over, one stops and hides its panel, one adds an item until the capacity is reached, and one
 * ends the auto run.
 */
#include <gtest/gtest.h>

#include "core/DataController.h"
#include "forest/AutoCooltimer.h"
#include "forest/AutoMakeCooltimer.h"
#include "forest/CoolTimer.h"
#include "forest/ForLoopCtrl.h"
#include "forest/LoadingCooltimer.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "support/Harness.h"
#include "support/KeyTimersStarted.h"

namespace grovanta {
namespace {

using platform::Image;
using platform::SceneObject;
using platform::Slider;

TEST(GaugeFill, StartsAndEndsSlowly) {
    // The expected values follow 3t² - 2t³ with t = elapsed / duration: 2.5 of 10 gives t = 0.25,
    // and 0.1875 - 0.03125 = 0.15625. Time past the end stays at 1, negative time at 0, and a zero
    // duration counts as full.
    const struct {
        float elapsed, duration, fill;
    } cases[] = {{0, 10, 0},  {2.5f, 10, 0.15625f}, {5, 10, 0.5f}, {7.5f, 10, 0.84375f},
                 {10, 10, 1}, {15, 10, 1},          {-1, 10, 0},   {1, 0, 1}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(GaugeFill(c.elapsed, c.duration), c.fill) << c.elapsed << "/" << c.duration;
}

// A gauge added to the running game on an object of its own.
template <class Gauge>
Gauge* AddGauge(Harness& game, SceneObject** holder = nullptr) {
    SceneObject* o = game.Engine().CreateObject(Gauge::kClassName);
    if (holder) *holder = o;
    return o->template AddComponent<Gauge>();
}

TEST(CoolTimer, FillsAgainAndAgain) {
    Harness game;
    game.Frames(1);
    auto* gauge = AddGauge<CoolTimer>(game);
    gauge->itemSlider = gauge->Object().AddComponent<Slider>();
    gauge->coolTime = 1;
    game.Wait(0.5);
    EXPECT_NEAR(gauge->itemSlider->value, 0.5f, 0.05f);
    // That makes 1.1 s against a coolTime of 1, so the gauge has wrapped and is about 0.1 s into
    // its second fill.
    game.Wait(0.6);
    EXPECT_LT(gauge->updateTime, 0.2f);
    EXPECT_TRUE(gauge->canSlider);
}

TEST(CoolTimer, AHiddenGaugeDoesNotRun) {
    Harness game;
    game.Frames(1);
    SceneObject* holder = nullptr;
    auto* gauge = AddGauge<CoolTimer>(game, &holder);
    game.Frames(1);
    holder->SetActive(false);
    float before = gauge->updateTime;
    game.Wait(0.5);
    EXPECT_FLOAT_EQ(gauge->updateTime, before);
}

TEST(LoadingCooltimer, FillsOnceThenHidesItsPanel) {
    Harness game;
    game.Frames(1);
    auto* gauge = AddGauge<LoadingCooltimer>(game);
    gauge->itemSlider = gauge->Object().AddComponent<Slider>();
    gauge->coolTime = 2;
    gauge->LoadingPanel = game.Engine().CreateObject("LoadingPanel");
    game.Wait(1.9);
    EXPECT_TRUE(gauge->LoadingPanel->ActiveSelf());
    game.Wait(0.2);
    EXPECT_FALSE(gauge->canSlider);
    EXPECT_FALSE(gauge->LoadingPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(gauge->itemSlider->value, 1);
}

TEST(AutoMakeCooltimer, AddsOneAutoItemPerRefillTimeUpToTheCapacity) {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("AutoItem", 0);
        KeyTimersStarted(p);
    };
    Harness game(o);
    game.Frames(1);
    // The auto potion's own refill gauge, which the scene already holds.
    auto* gauge = game.Find<AutoMakeCooltimer>();
    ASSERT_NE(gauge, nullptr);
    SceneObject* holder = &gauge->Object();
    EXPECT_TRUE(gauge->canSlider);
    // The frame run above already counted 1/60 s, so this reaches 119.9 s, just short of the 120 s
    // refill; the next 0.2 s crosses it.
    game.Wait(119.9 - 1.0 / 60);
    EXPECT_EQ(game.Get("DataController.AutoItem"), "0");
    game.Wait(0.2);
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");
    EXPECT_TRUE(holder->ActiveSelf());
    game.Wait(120.1);
    EXPECT_EQ(game.Get("DataController.AutoItem"), "2");
    // The second item reaches the capacity of 2, and the gauge gets one more frame to stop and
    // hide its object.
    game.Frames(1);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_FALSE(gauge->canSlider);
}

TEST(AutoMakeCooltimer, StaysStillWhenTheItemsAreFull) {
    Harness game;
    game.Frames(1);
    SceneObject* holder = nullptr;
    auto* gauge = AddGauge<AutoMakeCooltimer>(game, &holder);
    game.Frames(2);
    EXPECT_FALSE(gauge->canSlider);
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_EQ(game.Get("DataController.AutoItem"), "2");
}

TEST(AutoCooltimer, EndsTheAutoRunWhenItsTimeIsUp) {
    Harness game;
    game.Frames(1);
    SceneObject* holder = nullptr;
    auto* gauge = AddGauge<AutoCooltimer>(game, &holder);
    gauge->itemSlider = holder->AddComponent<Image>();
    // The gauge is started by hand here. Its length comes from the Timer of ForLoopCtrl, and when
    // it is full it writes 0 back there.
    gauge->canSlider = true;
    auto* loop = game.Find<ForLoopCtrl>();
    ASSERT_NE(loop, nullptr);
    loop->Timer = 10;
    game.Wait(9.9);
    EXPECT_FLOAT_EQ(loop->Timer, 10);
    EXPECT_GT(gauge->fillAmount(), 0.99f);
    game.Wait(0.2);
    EXPECT_FLOAT_EQ(loop->Timer, 0);
    EXPECT_FALSE(gauge->canSlider);
    EXPECT_FALSE(holder->ActiveSelf());
}

}  // namespace
}  // namespace grovanta
