#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// Drives a fill bar: its child image "FillImage" shows `fillAmount` and its
// child label "FillText" shows `label`, every frame.
class UIFillBarControl : public platform::Component {
  public:
    GROVANTA_COMPONENT(UIFillBarControl)

    bool showLabel = true;  // scene data nothing reads
    std::string label;
    float fillAmount = 0;
    platform::Image* fillImage = nullptr;
    platform::Label* fillText = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace grovanta
