#include "forest/DownCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "forest/TreeCoolMaker.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void DownCooltimer::Start() {
    DataController* data = DataController::Instance();
    canSlider = data->currentCoolTree() < data->maxCoolTree();
}

void DownCooltimer::Update() {
    DataController* data = DataController::Instance();
    if (canSlider) {
        updateTime += static_cast<float>(GetEngine().DeltaTime());
        float duration = data->coolDownTime();
        if (itemSlider) itemSlider->fillAmount = GaugeFill(updateTime, duration);
        if (updateTime > duration) {
            if (data->currentCoolTree() < data->maxCoolTree()) {
                data->SetCurrentCoolTree(data->currentCoolTree() + 1);
                if (itemSlider) itemSlider->fillAmount = 0;
                updateTime = 0;
                if (treeCoolMaker) treeCoolMaker->coolTreeCountTextColor();
            } else {
                canSlider = false;
                Object().SetActive(false);
            }
        }
    }
    if (data->currentCoolTree() == data->maxCoolTree()) {
        canSlider = false;
        Object().SetActive(false);
    }
}

GROVANTA_REGISTER(DownCooltimer) {
    r.Field("itemSlider", &DownCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &DownCooltimer::fillAmount);
    r.Field("canSlider", &DownCooltimer::canSlider);
    r.Field("updateTime", &DownCooltimer::updateTime);
    r.Field("treeCoolMaker", &DownCooltimer::treeCoolMaker);
}

}  // namespace grovanta
