#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The bar of a loading panel: fills once over `coolTime` seconds, then stops
// and hides the panel.
class LoadingCooltimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(LoadingCooltimer)

    platform::Slider* itemSlider = nullptr;
    bool canSlider = true;
    float updateTime = 0;
    float coolTime = 1;
    platform::SceneObject* LoadingPanel = nullptr;

    void Update() override;
};

}  // namespace grovanta
