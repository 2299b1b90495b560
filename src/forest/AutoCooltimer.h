#pragma once

#include "forest/BoardLinks.h"
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The auto-merge run's gauge: fills over AutoTimer seconds, then tells the
// auto-merge controller its time is over (Timer = 0) and hides.
class AutoCooltimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(AutoCooltimer)

    platform::Image* itemSlider = nullptr;
    bool canSlider = false;
    float updateTime = 0;
    AutoMergeLink* forLoopCtrl = nullptr;

    float fillAmount() const { return itemSlider ? itemSlider->fillAmount : 0; }

    void Update() override;
};

}  // namespace grovanta
