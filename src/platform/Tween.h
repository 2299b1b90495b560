#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {

class SceneObject;

// Easing curves: progress 0..1 in, eased progress out (Back and Elastic
// overshoot on the way). Every curve gives exactly 0 at 0 and 1 at 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EaseValue(Ease ease, float t);
// Scene data names: "linear", "easeOutExpo", "easeInOutBack", ...
bool ParseEase(const std::string& name, Ease& out);

// The wobble of a punch: starts and ends at rest, a dying sine of three
// swings in between, its first swing reaching `amplitude` exactly.
float PunchCurve(float amplitude, float t);

struct TweenOptions {
    double time = 1;                   // seconds, after the delay
    double delay = 0;                  // seconds before it starts moving
    Ease ease = Ease::OutExpo;         // what a tween eases by unless told otherwise
    std::function<void()> onComplete;  // after the last step
};

// Tweens are routines of their owner component, stepped once per frame after
// the per-frame steps (the engine's routine phase), on game time. So they are
// exact on the virtual clock, and stop with their owner: hiding its object or
// destroying it ends them where they are, without the completion callback. The returned id stops one early:
// owner.StopRoutine(id).
//
// A tween with no delay applies its first step at once, so a scale-from shows
// its start size in the very frame it was started. The last step lands on the
// end value exactly, then the completion callback runs.
class Tween {
  public:
    // A number from one value to another; onUpdate gets every step.
    static uint64_t Value(Component& owner, float from, float to, TweenOptions options,
                          std::function<void(float)> onUpdate);
    static uint64_t Value(Component& owner, Vec2 from, Vec2 to, TweenOptions options,
                          std::function<void(Vec2)> onUpdate);
    // Moves an object from where it is when the move begins to `to` (PlanePosition).
    static uint64_t MoveTo(Component& owner, SceneObject& target, Vec2 to, TweenOptions options);
    // Scales an object from `from` up (or down) to the scale it has now.
    static uint64_t ScaleFrom(Component& owner, SceneObject& target, Vec2 from, TweenOptions options);
    // Shakes an object's scale by up to `amount` and brings it back to where it
    // was when the punch began. The ease of the options is not used.
    static uint64_t PunchScale(Component& owner, SceneObject& target, Vec2 amount, TweenOptions options);

    // The general form: step(eased, raw) for every step, raw progress 0..1.
    static uint64_t Run(Component& owner, TweenOptions options, std::function<void()> begin,
                        std::function<void(float eased, float raw)> step);
};

// An object's position in its own plane: canvas objects their rect's top-left
// corner (canvas pixels, relative to the parent), world objects x and y.
Vec2 PlanePosition(const SceneObject& o);
void SetPlanePosition(SceneObject& o, Vec2 p);

}  // namespace grovanta::platform
