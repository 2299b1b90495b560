/*
 * Fades a panel by easing its group's alpha towards a target each frame. Show and Hide set the
 * target and switch input at once, without waiting for the fade.
 */
#include "minigames/boxstacker/UIScreenDisplay.h"

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace {

constexpr float kEase = 0.1f;  // the share of the way to the target gone in a frame
constexpr float kSnapLow = 0.01f, kSnapHigh = 0.99f;

}  // namespace

// The target starts as the group's present alpha, so the panel stays as it was until Show or Hide;
// a target set earlier is replaced.
void UIScreenDisplay::Start() {
    if (!cGroup) cGroup = Object().GetComponent<platform::CanvasGroup>();
    if (cGroup) targetAlpha = cGroup->alpha;
}

void UIScreenDisplay::Update() {
    if (!cGroup || cGroup->alpha == targetAlpha) return;
    // From 0 towards 1 this gives 0.1, 0.19, 0.271 and so on, reaching 1 only through the snap,
    // after 44 frames. The first step must clear the snap limits, or the fade would never leave
    // its end.
    float alpha = cGroup->alpha + (targetAlpha - cGroup->alpha) * kEase;
    if (alpha <= kSnapLow) alpha = 0;
    if (alpha >= kSnapHigh) alpha = 1;
    cGroup->alpha = alpha;
}

void UIScreenDisplay::Show() {
    targetAlpha = 1;
    Activate();
}

void UIScreenDisplay::Hide() {
    targetAlpha = 0;
    Disable();
}

void UIScreenDisplay::Activate() {
    platform::LogFileLine("UIScreenDisplay: Activate_Gameover");
    if (!cGroup) return;
    cGroup->interactable = true;
    cGroup->blocksRaycasts = true;
}

void UIScreenDisplay::Disable() {
    if (!cGroup) return;
    cGroup->interactable = false;
    cGroup->blocksRaycasts = false;
}

GROVANTA_REGISTER(UIScreenDisplay) {
    using U = UIScreenDisplay;
    r.Field("targetAlpha", &U::targetAlpha);
    r.Field("cGroup", &U::cGroup);
    r.Computed("alpha", [](U& u) { return platform::Value(u.cGroup ? u.cGroup->alpha : 0.0f); });
    r.Op("Show", &U::Show);
    r.Op("Hide", &U::Hide);
    r.Op("Activate", &U::Activate);
    r.Op("Disable", &U::Disable);
}

}  // namespace grovanta
