#include "economy/RedCooltimer.h"

#include <algorithm>

#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

namespace {

// The clamped cubic ease of every gauge: from + (to - from) * (3t^2 - 2t^3).
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * (t * t * (3 - 2 * t));
}

}  // namespace

void RedCooltimer::StartFever() {
    updateTime = 0;
    canSlider = true;
    Object().SetActive(true);
    if (feverbar) feverbar->SetActive(true);
    if (itemSlider) itemSlider->fillAmount = 0;
    DataController::Instance()->feverbool = true;
}

void RedCooltimer::Update() {
    if (!canSlider) return;
    DataController* data = DataController::Instance();
    updateTime += static_cast<float>(GetEngine().DeltaTime());
    const float length = data->FeverTimer();
    // A fever length of 0 or less ends fever at once instead of dividing by it.
    const float u = length > 0 ? updateTime / length : 1.0f;
    if (itemSlider) itemSlider->fillAmount = SmoothStep(0, 100, u) / 100;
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
