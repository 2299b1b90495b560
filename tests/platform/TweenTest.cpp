/*
 * Checks the easing curves by value and the tweens by running them in a small engine. A test
 * starts a tween on a component, advances the engine by a counted number of 1/60 s frames and
 * reads what the tween wrote through its callback or into the object. Times therefore turn into
 * frame counts: 0.5 s is 30 frames. End values are compared exactly, since a tween must land on
 * its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace grovanta::platform {
namespace {

class TweenOwner : public Component {
  public:
    GROVANTA_COMPONENT(TweenOwner)
};

// A bare engine stepping 1/60 s frames, with one object owning the tweens.
struct TweenWorld {
    // The engine is given the addresses of prefs and clock, so both are declared before it: they
    // are built first and destroyed last.
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2024, 3, 1, 12, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 1}};
    SceneObject* object = nullptr;
    TweenOwner* owner = nullptr;

    TweenWorld() {
        engine.RegisterScene("Empty", [](Engine&) {});
        engine.LoadSceneNow("Empty");
        object = engine.CreateObject("Tweened");
        owner = object->AddComponent<TweenOwner>();
    }
    void Frames(int n) { engine.RunFrames(n); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    const std::vector<std::string> names = {
        "linear",         "easeInQuad",     "easeOutQuad",      "easeInOutQuad", "easeInCubic",
        "easeOutCubic",   "easeInOutCubic", "easeInQuart",      "easeOutQuart",  "easeInOutQuart",
        "easeInQuint",    "easeOutQuint",   "easeInOutQuint",   "easeInSine",    "easeOutSine",
        "easeInOutSine",  "easeInExpo",     "easeOutExpo",      "easeInOutExpo", "easeInCirc",
        "easeOutCirc",    "easeInOutCirc",  "easeInBack",       "easeOutBack",   "easeInOutBack",
        "easeInElastic",  "easeOutElastic", "easeInOutElastic", "easeInBounce",  "easeOutBounce",
        "easeInOutBounce"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Ease e;
        // Must stop the test on failure, since e has no value until a name is parsed.
        ASSERT_TRUE(ParseEase(name, e));
        EXPECT_EQ(EaseValue(e, 0), 0.f);
        EXPECT_EQ(EaseValue(e, 1), 1.f);
        // Times outside 0..1 are held at the ends, even for the curves that overshoot in between.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    }
    Ease e;
    EXPECT_FALSE(ParseEase("easeSideways", e));
}

TEST(Ease, OutExpoRushesAheadAndInQuadLagsBehind) {
    // By the usual formula 1 - 2^(-10t), a quarter of the time already gives about 0.82.
    EXPECT_GT(EaseValue(Ease::OutExpo, 0.25f), 0.8f);
    EXPECT_NEAR(EaseValue(Ease::InQuad, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(EaseValue(Ease::Linear, 0.3f), 0.3f, 1e-6);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
}

TEST(Tween, ValueStartsAtOnceLandsExactlyAndCompletesOnce) {
    TweenWorld w;
    std::vector<float> steps;
    int completed = 0;
    TweenOptions o;
    o.time = 0.5;
    o.ease = Ease::Linear;
    o.onComplete = [&] { ++completed; };
    Tween::Value(*w.owner, 10.f, 20.f, o, [&](float v) { steps.push_back(v); });
    // The start value arrives inside the call itself, before any frame has run.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], 10.f);
    // 15 frames are 0.25 s, half of the duration, so a linear run from 10 to 20 stands at 15.
    w.Frames(15);
    EXPECT_NEAR(steps.back(), 15.f, 1e-3);
    EXPECT_EQ(completed, 0);
    w.Frames(15);
    EXPECT_EQ(steps.back(), 20.f);
    EXPECT_EQ(completed, 1);
    w.Frames(30);
    EXPECT_EQ(completed, 1);
    // One step from the call and one from each of the 30 running frames; the 30 frames after the
    // end add none.
    EXPECT_EQ(steps.size(), 31u);
}

TEST(Tween, DelayHoldsTheStartBack) {
    TweenWorld w;
    // Lies outside the tween's 0..1, so it shows that the callback has not run yet.
    float value = -1;
    TweenOptions o;
    o.time = 1;
    o.delay = 0.5;
    Tween::Value(*w.owner, 0.f, 1.f, o, [&](float v) { value = v; });
    // 29 frames are 0.483 s, just short of the delay; the 30th reaches it and delivers the start
    // value.
    w.Frames(29);
    EXPECT_EQ(value, -1.f);
    w.Frames(1);
    EXPECT_EQ(value, 0.f);
    w.Frames(60);
    EXPECT_EQ(value, 1.f);
}

TEST(Tween, EndsWithItsOwnerWithoutCompleting) {
    struct Case {
        const char* how;
        void (*end)(TweenWorld&, uint64_t);
    } cases[] = {
        {"stopped", [](TweenWorld& w, uint64_t id) { w.owner->StopRoutine(id); }},
        {"object hidden", [](TweenWorld& w, uint64_t) { w.object->SetActive(false); }},
        {"owner destroyed", [](TweenWorld& w, uint64_t) { w.object->Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TweenWorld w;
        bool completed = false;
        float value = 0;
        TweenOptions o;
        o.onComplete = [&] { completed = true; };
        uint64_t id = Tween::Value(*w.owner, 0.f, 1.f, o, [&](float v) { value = v; });
        w.Frames(10);
        c.end(w, id);
        w.Frames(1);  // a destroyed object goes at the end of the frame
        float reached = value;
        // The tween must be cut off midway, or an unchanged value later would prove nothing.
        EXPECT_LT(reached, 0.9f);
        w.Frames(120);
        EXPECT_EQ(value, reached);
        EXPECT_FALSE(completed);
    }
}

TEST(Tween, MoveToGoesFromWhereTheObjectIsWhenItBegins) {
    TweenWorld w;
    w.object->position = {1, 2, 0};
    TweenOptions o;
    o.time = 0.5;
    o.delay = 0.25;
    Tween::MoveTo(*w.owner, *w.object, {5, -2}, o);
    w.object->position = {3, 3, 0};  // moved again before the tween begins
    w.Frames(15);
    // The delay has just run out, and the start is the position of this moment, not the (1, 2)
    // held at the call.
    EXPECT_EQ(PlanePosition(*w.object), Vec2(3, 3));
    w.Frames(30);
    EXPECT_EQ(PlanePosition(*w.object), Vec2(5, -2));
}

TEST(Tween, ScaleFromGrowsToTheCurrentScale) {
    TweenWorld w;
    w.object->scale = {2, 2};
    TweenOptions o;
    o.time = 0.25;
    o.ease = Ease::OutBack;
    Tween::ScaleFrom(*w.owner, *w.object, {0, 0}, o);
    // The starting scale is applied at once, so the object is not seen at full size first; the
    // scale it had becomes the target.
    EXPECT_EQ(w.object->scale, Vec2(0, 0));
    w.Frames(15);
    EXPECT_EQ(w.object->scale, Vec2(2, 2));
}

TEST(Tween, PunchScaleSwingsAndComesBackToRest) {
    TweenWorld w;
    w.object->scale = {1.5f, 1};
    TweenOptions o;
    o.time = 1;
    Tween::PunchScale(*w.owner, *w.object, {0.4f, 0.1f}, o);
    float maxX = 1.5f, minX = 1.5f;
    // Stops one frame short of the full second; the 60th frame must restore the resting scale
    // exactly.
    for (int i = 0; i < 59; ++i) {
        w.Frames(1);
        maxX = std::max(maxX, w.object->scale.x);
        minX = std::min(minX, w.object->scale.x);
    }
    EXPECT_GT(maxX, 1.5f + 0.3f);
    EXPECT_LT(minX, 1.5f) << "a punch swings both ways";
    w.Frames(1);
    EXPECT_EQ(w.object->scale, Vec2(1.5f, 1));
}

TEST(Tween, PlanePositionIsTheRectCornerOnTheCanvas) {
    TweenWorld w;
    SceneObject* ui = w.engine.CreateObject("Panel");
    ui->isUI = true;
    ui->rect = {10, 20, 30, 40};
    EXPECT_EQ(PlanePosition(*ui), Vec2(10, 20));
    // Moves only the corner; the width and height stay 30 x 40.
    SetPlanePosition(*ui, {7, 8});
    EXPECT_EQ(ui->rect, Rect(7, 8, 30, 40));
}

}  // namespace
}  // namespace grovanta::platform
