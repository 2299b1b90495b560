/*
 * Turns two latched triggers into a tab's raised or settled look. SetTrigger and ResetTrigger only
 * flip flags; the next Update uses them up and has Apply recolour the face and start the move.
 */
#include "ui/TabAnimation.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace grovanta {

void TabAnimation::SetTrigger(const std::string& name) {
    if (name == "PlayTrigger") playTrigger = true;
    if (name == "ExitTrigger") exitTrigger = true;
}

void TabAnimation::ResetTrigger(const std::string& name) {
    if (name == "PlayTrigger") playTrigger = false;
    if (name == "ExitTrigger") exitTrigger = false;
}

void TabAnimation::Awake() { restY_ = Object().rect.y; }

void TabAnimation::Update() {
    // Play wins when both triggers are set, and both are cleared either way.
    if (playTrigger)
        Apply(true);
    else if (exitTrigger)
        Apply(false);
    playTrigger = exitTrigger = false;
}

void TabAnimation::Apply(bool chosen) {
    if (chosen == selected) return;
    selected = chosen;
    if (face) face->color = chosen ? onColor : offColor;
    platform::SceneObject& o = Object();
    // Measured from the height Awake read, not the present one, so an interrupted move adds no
    // drift: rest 100 and lift 6 give 94.
    const float to = restY_ - (chosen ? lift : 0);
    platform::TweenOptions options;
    options.time = seconds;
    options.ease = platform::Ease::OutQuad;
    platform::Tween::MoveTo(*this, o, {o.rect.x, to}, options);
}

GROVANTA_REGISTER(TabAnimation) {
    r.Field("playTrigger", &TabAnimation::playTrigger);
    r.Field("exitTrigger", &TabAnimation::exitTrigger);
    r.Field("selected", &TabAnimation::selected);
    r.Field("lift", &TabAnimation::lift);
    r.Field("seconds", &TabAnimation::seconds);
}

}  // namespace grovanta
