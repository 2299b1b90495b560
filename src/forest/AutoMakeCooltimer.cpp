/*
 * Decides at start whether auto items are missing, then hands each frame's refill work to the
 * shared RefillGaugeFrame, with DataController holding the count, limit and period.
 */
#include "forest/AutoMakeCooltimer.h"

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void AutoMakeCooltimer::Start() {
    DataController* data = DataController::Of(GetEngine());
    // With 4 of 5 items the gauge runs; with 5 of 5 it does not.
    canSlider = data->AutoItem() < data->maxAutoItem();
    if (canSlider) Object().SetActive(true);
}

void AutoMakeCooltimer::Update() {
    DataController* data = DataController::Of(GetEngine());
    // The count is passed as a callable, so it can be read again after an item is added.
    RefillGaugeFrame(
        *this, [&] { return data->AutoItemMakeTimer(); }, [&] { return data->AutoItem(); },
        data->maxAutoItem(), [&] { data->SetAutoItem(data->AutoItem() + 1); });
}

GROVANTA_REGISTER(AutoMakeCooltimer) {
    r.Field("itemSlider", &AutoMakeCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &AutoMakeCooltimer::fillAmount);
    r.Field("canSlider", &AutoMakeCooltimer::canSlider);
    r.Field("updateTime", &AutoMakeCooltimer::updateTime);
}

}  // namespace grovanta
