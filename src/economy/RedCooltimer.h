#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The fever timer: while it runs the bar fills with the eased gauge, and when
// the fever length (FeverTimer, read every frame) has passed fever ends.
class RedCooltimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(RedCooltimer)

    platform::Image* itemSlider = nullptr;
    bool canSlider = false;
    platform::SceneObject* feverbar = nullptr;
    float updateTime = 0;

    // Starts fever from its beginning and shows the timer and the banner.
    void StartFever();
    void Update() override;
};

}  // namespace grovanta
