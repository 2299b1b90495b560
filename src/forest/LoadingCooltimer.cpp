/*
 * Advances a loading bar by frame time and hides its panel when the time is up.
 */
#include "forest/LoadingCooltimer.h"

#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void LoadingCooltimer::Update() {
    if (!canSlider) return;
    updateTime += static_cast<float>(GetEngine().DeltaTime());
    if (itemSlider) itemSlider->SetValue(GaugeFill(updateTime, coolTime));
    // updateTime keeps its value here, so a second fill needs it set back to 0 along with
    // canSlider, or it ends on its first frame.
    if (updateTime >= coolTime) {
        canSlider = false;
        if (LoadingPanel) LoadingPanel->SetActive(false);
    }
}

GROVANTA_REGISTER(LoadingCooltimer) {
    r.Field("itemSlider", &LoadingCooltimer::itemSlider);
    r.Field("canSlider", &LoadingCooltimer::canSlider);
    r.Field("updateTime", &LoadingCooltimer::updateTime);
    r.Field("coolTime", &LoadingCooltimer::coolTime);
    r.Field("LoadingPanel", &LoadingCooltimer::LoadingPanel);
}

}  // namespace grovanta
