#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace grovanta {

// The fill every gauge shows: 3u² − 2u³ of u = elapsed / duration, clamped to
// 0..1, so a bar starts and ends slowly. A duration of zero or less reads as full.
// Not one of the tween curves: the nearest, easeInOutSine, strays from it by up
// to 1% of the bar (3 px on the fever gauge), so the gauges keep their own.
inline float GaugeFill(float updateTime, float duration) {
    float u = duration > 0 ? std::clamp(updateTime / duration, 0.f, 1.f) : 1.f;
    return u * u * (3 - 2 * u);
}

// One frame of a refill gauge (an object with itemSlider, canSlider and
// updateTime) that brings one charge every duration() seconds up to `max`:
// while it runs its bar fills; once full it adds a charge with add() and starts
// again, or, with the charges already at `max`, stops and hides itself, as it
// does in any frame the charges are at `max`. True in the frame a charge came in.
template <class Gauge, class Duration, class Count, class Add>
bool RefillGaugeFrame(Gauge& gauge, Duration duration, Count count, int32_t max, Add add) {
    bool added = false;
    if (gauge.canSlider) {
        gauge.updateTime += static_cast<float>(gauge.GetEngine().DeltaTime());
        const float seconds = duration();
        if (gauge.itemSlider) gauge.itemSlider->fillAmount = GaugeFill(gauge.updateTime, seconds);
        if (gauge.updateTime > seconds) {
            if (count() < max) {
                add();
                if (gauge.itemSlider) gauge.itemSlider->fillAmount = 0;
                gauge.updateTime = 0;
                added = true;
            } else {
                gauge.canSlider = false;
                gauge.Object().SetActive(false);
            }
        }
    }
    if (count() == max) {
        gauge.canSlider = false;
        gauge.Object().SetActive(false);
    }
    return added;
}

// A slider that fills over `coolTime` seconds and starts again, for as long as
// its object is shown: a "still waiting" bar.
class CoolTimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(CoolTimer)

    platform::Slider* itemSlider = nullptr;
    bool canSlider = true;
    float updateTime = 0;
    float coolTime = 1;

    void Update() override;
};

}  // namespace grovanta
