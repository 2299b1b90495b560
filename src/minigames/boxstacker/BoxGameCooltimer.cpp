/*
 * Counts time up in the preference store until the box-stacker key's interval has passed, then
 * gives the key back and hides its own object. The stored time is the only record of progress;
 * ResumeAt overwrites it, and the gauge is worked out from it each frame. Once full, the bar stays
 * idle until canSlider is set again.
 */
#include "minigames/boxstacker/BoxGameCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

float BoxGameCooltimer::updateTime() const { return GetEngine().Prefs().GetFloat(kUpdateTimeKey, 0); }

void BoxGameCooltimer::SetupdateTime(float seconds) { GetEngine().Prefs().SetFloat(kUpdateTimeKey, seconds); }

void BoxGameCooltimer::Update() {
    if (!canSlider) return;
    DataController* data = DataController::Of(GetEngine());
    const float elapsed = updateTime() + static_cast<float>(GetEngine().DeltaTime());
    SetupdateTime(elapsed);
    const float interval = data->BoxGameTimer();
    if (itemSlider) itemSlider->fillAmount = GaugeFill(elapsed, interval);
    // Reaching the interval exactly is enough. With an interval of 60, 59.99 stored and a frame of
    // 0.02 give 60.01, which completes the bar; the extra 0.01 is dropped by the reset below.
    if (elapsed < interval) return;
    data->SetBoxGameKey(1);
    // Without this reset the next run would start full and give the key at once.
    SetupdateTime(0);
    canSlider = false;
    // The key timer comes after the button in the scene, so the bar finds it when it needs it.
    if (!boxGameMakeTimer_Ctrl) boxGameMakeTimer_Ctrl = GetEngine().FindComponent<BoxGameMakeTimer_Ctrl>();
    if (boxGameMakeTimer_Ctrl && boxGameMakeTimer_Ctrl->Offbar)
        boxGameMakeTimer_Ctrl->Offbar->SetActive(false);
    Object().SetActive(false);
}

GROVANTA_REGISTER(BoxGameCooltimer) {
    using B = BoxGameCooltimer;
    r.Property("updateTime", &B::updateTime, &B::SetupdateTime);
    r.Field("itemSlider", &B::itemSlider);
    r.Computed("fillAmount",
               [](B& b) { return platform::Value(b.itemSlider ? b.itemSlider->fillAmount : 0.0f); });
    r.Field("canSlider", &B::canSlider);
    r.Field("boxGameMakeTimer_Ctrl", &B::boxGameMakeTimer_Ctrl);
}

}  // namespace grovanta
