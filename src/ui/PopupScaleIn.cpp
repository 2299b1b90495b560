#include "ui/PopupScaleIn.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace grovanta {

using namespace platform;

// Shown means at rest until now (hiding settles it), so what it has is its rest size.
void PopupScaleIn::OnEnable() {
    if (tween_) StopRoutine(tween_);
    restScale_ = Object().scale;
    if (steady) steadyRest_ = steady->rect;
    if (steady) steadyScreen_ = steady->WorldRect();
    TweenOptions options;
    options.time = seconds;
    options.ease = Ease::OutBack;
    options.onComplete = [this] {
        tween_ = 0;
        Settle();
    };
    const Vec2 from{restScale_.x * fromScale, restScale_.y * fromScale};
    tween_ = Tween::Run(
        *this, options, [] {},
        [this, from](float eased, float) {
            Object().scale = {from.x + (restScale_.x - from.x) * eased,
                              from.y + (restScale_.y - from.y) * eased};
            HoldSteady();
        });
}

// A window hidden halfway through its spring opens from the start next time,
// and stands at its rest size for anyone who measures it while hidden.
void PopupScaleIn::OnDisable() {
    if (tween_) StopRoutine(tween_);
    tween_ = 0;
    Settle();
}

void PopupScaleIn::Settle() {
    Object().scale = restScale_;
    if (steady) steady->rect = steadyRest_;
}

// The steady child's rect is relative to the scaled window: undo the scale,
// so it covers the same screen pixels as at rest.
void PopupScaleIn::HoldSteady() {
    if (!steady) return;
    const Rect window = Object().WorldRect();
    const float sx = Object().rect.w != 0 ? window.w / Object().rect.w : 1;
    const float sy = Object().rect.h != 0 ? window.h / Object().rect.h : 1;
    if (sx == 0 || sy == 0) return;
    steady->rect = {(steadyScreen_.x - window.x) / sx, (steadyScreen_.y - window.y) / sy,
                    steadyScreen_.w / sx, steadyScreen_.h / sy};
}

GROVANTA_REGISTER(PopupScaleIn) {
    r.Field("fromScale", &PopupScaleIn::fromScale);
    r.Field("seconds", &PopupScaleIn::seconds);
    r.Field("steady", &PopupScaleIn::steady);
}

}  // namespace grovanta
