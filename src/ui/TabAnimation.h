#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Widgets.h"

namespace grovanta {

// A list tab's look, driven by two triggers: "PlayTrigger" lifts the tab and
// lights it (the chosen tab), "ExitTrigger" lets it settle back. A trigger
// waits until the next frame, and clearing it before then cancels it, as
// with an animation controller's triggers.
class TabAnimation : public platform::Component {
  public:
    GROVANTA_COMPONENT(TabAnimation)

    platform::Image* face = nullptr;
    platform::Color onColor{1, 1, 1, 1};
    platform::Color offColor{0.8f, 0.8f, 0.8f, 1};
    float lift = 6;  // canvas pixels the chosen tab stands above the others
    float seconds = 0.15f;

    bool playTrigger = false;
    bool exitTrigger = false;
    // The tab shows itself chosen.
    bool selected = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    void Awake() override;
    void Update() override;

  private:
    void Apply(bool chosen);
    float restY_ = 0;
};

}  // namespace grovanta
