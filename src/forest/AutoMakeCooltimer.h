#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The auto-item refill gauge: one auto item every AutoItemMakeTimer seconds,
// up to maxAutoItem. It hides itself once the items are full.
class AutoMakeCooltimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(AutoMakeCooltimer)

    platform::Image* itemSlider = nullptr;
    bool canSlider = false;
    float updateTime = 0;

    float fillAmount() const { return itemSlider ? itemSlider->fillAmount : 0; }

    void Start() override;
    void Update() override;
};

}  // namespace grovanta
