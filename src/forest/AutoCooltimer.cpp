/*
 * Counts frame time while canSlider is set, fills the gauge, and at the end notifies the
 * auto-merge controller and switches its own object off.
 */
#include "forest/AutoCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void AutoCooltimer::Update() {
    if (!canSlider) return;
    updateTime += static_cast<float>(GetEngine().DeltaTime());
    // Read anew each frame, so an AutoTimer upgrade bought during a run lengthens that run.
    float duration = DataController::Of(GetEngine())->AutoTimer();
    if (itemSlider) itemSlider->fillAmount = GaugeFill(updateTime, duration);
    if (updateTime < duration) return;
    if (!forLoopCtrl) forLoopCtrl = GetEngine().FindComponent<AutoMergeLink>();
    if (forLoopCtrl) forLoopCtrl->RunTimeOver();
    // updateTime keeps its final value, so a new run has to reset it as well as canSlider.
    canSlider = false;
    Object().SetActive(false);
}

GROVANTA_REGISTER(AutoCooltimer) {
    r.Field("itemSlider", &AutoCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &AutoCooltimer::fillAmount);
    r.Field("canSlider", &AutoCooltimer::canSlider);
    r.Field("updateTime", &AutoCooltimer::updateTime);
    r.Field("forLoopCtrl", &AutoCooltimer::forLoopCtrl);
}

}  // namespace grovanta
