/*
 * Adds each frame's time to a looping timer and shows it on a slider through GaugeFill.
 */
#include "forest/CoolTimer.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void CoolTimer::Update() {
    if (!canSlider) return;
    updateTime += static_cast<float>(GetEngine().DeltaTime());
    if (itemSlider) itemSlider->SetValue(GaugeFill(updateTime, coolTime));
    // Reset after the slider is set, so the bar is shown full for one frame.
    if (updateTime >= coolTime) updateTime = 0;
}

GROVANTA_REGISTER(CoolTimer) {
    r.Field("itemSlider", &CoolTimer::itemSlider);
    r.Field("canSlider", &CoolTimer::canSlider);
    r.Field("updateTime", &CoolTimer::updateTime);
    r.Field("coolTime", &CoolTimer::coolTime);
}

}  // namespace grovanta
