#include "forest/AutoMakeCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void AutoMakeCooltimer::Start() {
    DataController* data = DataController::Instance();
    canSlider = data->AutoItem() < data->maxAutoItem();
    if (canSlider) Object().SetActive(true);
}

void AutoMakeCooltimer::Update() {
    DataController* data = DataController::Instance();
    if (canSlider) {
        updateTime += static_cast<float>(GetEngine().DeltaTime());
        float duration = data->AutoItemMakeTimer();
        if (itemSlider) itemSlider->fillAmount = GaugeFill(updateTime, duration);
        if (updateTime > duration) {
            if (data->AutoItem() < data->maxAutoItem()) {
                data->SetAutoItem(data->AutoItem() + 1);
                if (itemSlider) itemSlider->fillAmount = 0;
                updateTime = 0;
            } else {
                canSlider = false;
                Object().SetActive(false);
            }
        }
    }
    if (data->AutoItem() == data->maxAutoItem()) {
        canSlider = false;
        Object().SetActive(false);
    }
}

GROVANTA_REGISTER(AutoMakeCooltimer) {
    r.Field("itemSlider", &AutoMakeCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &AutoMakeCooltimer::fillAmount);
    r.Field("canSlider", &AutoMakeCooltimer::canSlider);
    r.Field("updateTime", &AutoMakeCooltimer::updateTime);
}

}  // namespace grovanta
