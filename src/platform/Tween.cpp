/*
 * Drives values, positions and scales over time, one step per frame. The typed entry points wrap
 * their arguments in closures and hand them to Run, which starts the TweenRoutine coroutine on the
 * owner component. That coroutine measures elapsed engine time, eases it through EaseValue and
 * passes both eased and raw progress to the step closure. Values that depend on the target are
 * read in a begin closure once the delay is over, and reach the step closure through a shared
 * pointer. ParseEase maps the names used in data to the same curves.
 */
#include "platform/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {

namespace {

using E = tweeny::easing;

// The curve argument only lets the compiler deduce its type, since run is static. Running from 0
// to 1 makes the result an eased fraction that callers can scale to their own range.
template <class Curve>
float Run01(const Curve&, float t) {
    return Curve::run(t, 0.f, 1.f);
}

// Expects t strictly between 0 and 1; EaseValue answers the ends itself before coming here.
float Raw(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Run01(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run01(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run01(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run01(E::cubicIn, t);
        case Ease::OutCubic:
            return Run01(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run01(E::cubicInOut, t);
        case Ease::InQuart:
            return Run01(E::quarticIn, t);
        case Ease::OutQuart:
            return Run01(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run01(E::quarticInOut, t);
        case Ease::InQuint:
            return Run01(E::quinticIn, t);
        case Ease::OutQuint:
            return Run01(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run01(E::quinticInOut, t);
        case Ease::InSine:
            return Run01(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run01(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run01(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run01(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run01(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run01(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run01(E::circularIn, t);
        case Ease::OutCirc:
            return Run01(E::circularOut, t);
        case Ease::InOutCirc:
            return Run01(E::circularInOut, t);
        case Ease::InBack:
            return Run01(E::backIn, t);
        case Ease::OutBack:
            return Run01(E::backOut, t);
        case Ease::InOutBack:
            return Run01(E::backInOut, t);
        case Ease::InElastic:
            return Run01(E::elasticIn, t);
        case Ease::OutElastic:
            return Run01(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run01(E::elasticInOut, t);
        case Ease::InBounce:
            return Run01(E::bounceIn, t);
        case Ease::OutBounce:
            return Run01(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run01(E::bounceInOut, t);
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer;
    // it then eases linearly.
    return t;
}

// The parameters are taken by value because they must live in the coroutine frame: references to
// the caller's arguments would dangle after the first suspension.
Routine TweenRoutine(Engine* engine, TweenOptions options, std::function<void()> begin,
                     std::function<void(float, float)> step) {
    // The delay counts from the moment the body first runs.
    double started = engine->Time();
    bool begun = false;
    for (;;) {
        double elapsed = engine->Time() - started;
        // The slack absorbs rounding in summed frame times. Ten steps of 0.1 add up to
        // 0.9999999999999999, which would otherwise miss a delay of 1 and start a frame late.
        if (elapsed + 1e-9 >= options.delay) {
            if (!begun) {
                begun = true;
                // Runs once, after the delay and before the first step, so it sees the target as
                // it stands when the motion starts.
                if (begin) begin();
            }
            // With a delay of 0.5 and a time of 2, an elapsed 1.5 gives t = 0.5. A time of zero or
            // less skips the division and finishes in a single step.
            double t = options.time > 0 ? (elapsed - options.delay) / options.time : 1;
            if (t >= 1 - 1e-9) {
                // A frame rarely falls exactly on the end, so the last step passes 1 itself
                // instead of the overshot t.
                step(1, 1);
                if (options.onComplete) options.onComplete();
                co_return;
            }
            // The slack on the delay can let t in slightly below 0.
            float raw = static_cast<float>(std::max(0.0, t));
            step(EaseValue(options.ease, raw), raw);
        }
        co_await NextFrame();
    }
}

}  // namespace

// The ends bypass the curve, so rounding inside its formula cannot shift them, and progress
// outside 0..1 holds at the nearer end.
float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Raw(ease, t);
}

// The match is exact and case-sensitive. On an unknown name `out` keeps its value, so a caller can
// preset a default.
bool ParseEase(const std::string& name, Ease& out) {
    static const std::map<std::string, Ease> names = {
        {"linear", Ease::Linear},
        {"easeInQuad", Ease::InQuad},
        {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad},
        {"easeInCubic", Ease::InCubic},
        {"easeOutCubic", Ease::OutCubic},
        {"easeInOutCubic", Ease::InOutCubic},
        {"easeInQuart", Ease::InQuart},
        {"easeOutQuart", Ease::OutQuart},
        {"easeInOutQuart", Ease::InOutQuart},
        {"easeInQuint", Ease::InQuint},
        {"easeOutQuint", Ease::OutQuint},
        {"easeInOutQuint", Ease::InOutQuint},
        {"easeInSine", Ease::InSine},
        {"easeOutSine", Ease::OutSine},
        {"easeInOutSine", Ease::InOutSine},
        {"easeInExpo", Ease::InExpo},
        {"easeOutExpo", Ease::OutExpo},
        {"easeInOutExpo", Ease::InOutExpo},
        {"easeInCirc", Ease::InCirc},
        {"easeOutCirc", Ease::OutCirc},
        {"easeInOutCirc", Ease::InOutCirc},
        {"easeInBack", Ease::InBack},
        {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack},
        {"easeInElastic", Ease::InElastic},
        {"easeOutElastic", Ease::OutElastic},
        {"easeInOutElastic", Ease::InOutElastic},
        {"easeInBounce", Ease::InBounce},
        {"easeOutBounce", Ease::OutBounce},
        {"easeInOutBounce", Ease::InOutBounce},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

namespace {

// Full sine cycles over progress 0..1. The first one spans 0 to 1/3, which is the stretch
// PunchPeak scans.
constexpr float kPunchSwings = 3;

// sin(2 pi n t) (1 - t)^2: the swings die away and the last one settles softly.
float PunchShape(float t) {
    constexpr float kTwoPi = 6.28318530718f;
    // At t = 0.25 the sine is sin(1.5 pi) = -1 and the fade is 0.75 * 0.75, giving -0.5625.
    return std::sin(kTwoPi * kPunchSwings * t) * (1 - t) * (1 - t);
}

// The height of the first swing, so that one can be scaled to the amplitude.
float PunchPeak() {
    // Sampled once and kept. The fade pulls the top slightly ahead of the sine's own crest at t =
    // 1/12, to about 0.846, so the peak cannot simply be taken as 1. Later swings are lower, so
    // scanning the first cycle is enough.
    static const float peak = [] {
        float best = 0;
        for (int i = 1; i <= 1000; ++i) best = std::max(best, PunchShape(i / (1000.f * kPunchSwings)));
        return best;
    }();
    return peak;
}

}  // namespace

// For amplitude 0.2 at t = 0.25 this gives 0.2 * -0.5625 / 0.846, about -0.133. A negative
// amplitude swings the other way first.
float PunchCurve(float amplitude, float t) {
    if (t <= 0 || t >= 1) return 0;
    return amplitude * PunchShape(t) / PunchPeak();
}

// `begin` may be empty, but `step` is called unchecked and must not be. The routine keeps a plain
// pointer to the owner's engine.
uint64_t Tween::Run(Component& owner, TweenOptions options, std::function<void()> begin,
                    std::function<void(float, float)> step) {
    return owner.StartRoutine(
        TweenRoutine(&owner.GetEngine(), std::move(options), std::move(begin), std::move(step)));
}

// Both ends are known up front, so there is no begin closure. A curve that overshoots carries the
// value past `to`: from 10 to 20 with e = 1.1 gives 21.
uint64_t Tween::Value(Component& owner, float from, float to, TweenOptions options,
                      std::function<void(float)> onUpdate) {
    return Run(
        owner, std::move(options), nullptr,
        [from, to, onUpdate = std::move(onUpdate)](float e, float) { onUpdate(from + (to - from) * e); });
}

// Both axes share one eased progress, so the point stays on the straight line through `from` and
// `to`, even when it overshoots.
uint64_t Tween::Value(Component& owner, Vec2 from, Vec2 to, TweenOptions options,
                      std::function<void(Vec2)> onUpdate) {
    return Run(owner, std::move(options), nullptr,
               [from, to, onUpdate = std::move(onUpdate)](float e, float) {
                   onUpdate({from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e});
               });
}

// The start lives behind a shared pointer because the begin closure writes it and the step closure
// reads it; capturing it by value would give each its own copy. The target is held by plain
// pointer and must stay alive while the tween runs, even when it is not the owner's object.
uint64_t Tween::MoveTo(Component& owner, SceneObject& target, Vec2 to, TweenOptions options) {
    auto from = std::make_shared<Vec2>();
    SceneObject* t = &target;
    return Run(
        owner, std::move(options), [from, t] { *from = PlanePosition(*t); },
        [from, to, t](float e, float) {
            SetPlanePosition(*t, {from->x + (to.x - from->x) * e, from->y + (to.y - from->y) * e});
        });
}

// The end scale is read when the motion begins, so during a delay the object keeps its scale and
// then jumps to `from`. Starting another one midway would take the partly grown scale as its end.
uint64_t Tween::ScaleFrom(Component& owner, SceneObject& target, Vec2 from, TweenOptions options) {
    auto to = std::make_shared<Vec2>();
    SceneObject* t = &target;
    return Run(
        owner, std::move(options), [to, t] { *to = t->scale; },
        [from, to, t](float e, float) {
            t->scale = {from.x + (to->x - from.x) * e, from.y + (to->y - from.y) * e};
        });
}

// Uses raw progress because the punch has its own shape. Each step is worked out from the stored
// rest scale, not added to the current one, so nothing accumulates and the last step, where the
// curve is 0, restores the rest scale.
uint64_t Tween::PunchScale(Component& owner, SceneObject& target, Vec2 amount, TweenOptions options) {
    auto rest = std::make_shared<Vec2>();
    SceneObject* t = &target;
    return Run(
        owner, std::move(options), [rest, t] { *rest = t->scale; },
        [rest, amount, t](float, float raw) {
            t->scale = {rest->x + PunchCurve(amount.x, raw), rest->y + PunchCurve(amount.y, raw)};
        });
}

Vec2 PlanePosition(const SceneObject& o) {
    if (o.isUI) return {o.rect.x, o.rect.y};
    return {o.position.x, o.position.y};
}

void SetPlanePosition(SceneObject& o, Vec2 p) {
    if (o.isUI) {
        o.rect.x = p.x;
        o.rect.y = p.y;
    } else {
        // z is left alone, so a move keeps the object's depth.
        o.position.x = p.x;
        o.position.y = p.y;
    }
}

}  // namespace grovanta::platform
