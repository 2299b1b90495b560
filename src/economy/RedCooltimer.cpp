/*
 * Times one fever: StartFever clears the clock and sets the store's feverbool, and Update adds
 * frame time until the store's fever length has passed, then clears the flag. Tree rows stop their
 * own payments while that flag is set, and the tree list pays for them instead.
 */
#include "economy/RedCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void RedCooltimer::StartFever() {
    // A call during a running fever starts the full length over.
    updateTime = 0;
    canSlider = true;
    Object().SetActive(true);
    if (feverbar) feverbar->SetActive(true);
    if (itemSlider) itemSlider->fillAmount = 0;
    DataController::Of(GetEngine())->feverbool = true;
}

void RedCooltimer::Update() {
    if (!canSlider) return;
    DataController* data = DataController::Of(GetEngine());
    updateTime += static_cast<float>(GetEngine().DeltaTime());
    const float length = data->FeverTimer();
    // A fever length of 0 or less fills the bar and ends fever at once.
    if (itemSlider) itemSlider->fillAmount = GaugeFill(updateTime, length);
    if (updateTime >= length) {
        if (feverbar) feverbar->SetActive(false);
        canSlider = false;
        data->feverbool = false;
        Object().SetActive(false);
    }
}

GROVANTA_REGISTER(RedCooltimer) {
    r.Field("itemSlider", &RedCooltimer::itemSlider);
    r.Field("canSlider", &RedCooltimer::canSlider);
    r.Field("feverbar", &RedCooltimer::feverbar);
    r.Field("updateTime", &RedCooltimer::updateTime);
}

}  // namespace grovanta
