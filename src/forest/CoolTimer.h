#pragma once

#include <algorithm>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The fill every gauge shows: 3u² − 2u³ of u = elapsed / duration, clamped to
// 0..1, so a bar starts and ends slowly. A duration of zero or less reads as full.
inline float GaugeFill(float updateTime, float duration) {
    float u = duration > 0 ? std::clamp(updateTime / duration, 0.f, 1.f) : 1.f;
    return u * u * (3 - 2 * u);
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
