#include "forest/DownCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void DownCooltimer::Start() {
    DataController* data = DataController::Of(GetEngine());
    canSlider = data->currentCoolTree() < data->maxCoolTree();
}

void DownCooltimer::Update() {
    DataController* data = DataController::Of(GetEngine());
    const bool added = RefillGaugeFrame(
        *this, [&] { return data->coolDownTime(); }, [&] { return data->currentCoolTree(); },
        data->maxCoolTree(), [&] { data->SetCurrentCoolTree(data->currentCoolTree() + 1); });
    if (added && treeCoolMaker) treeCoolMaker->coolTreeCountTextColor();
}

GROVANTA_REGISTER(DownCooltimer) {
    r.Field("itemSlider", &DownCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &DownCooltimer::fillAmount);
    r.Field("canSlider", &DownCooltimer::canSlider);
    r.Field("updateTime", &DownCooltimer::updateTime);
    r.Field("treeCoolMaker", &DownCooltimer::treeCoolMaker);
}

}  // namespace grovanta
