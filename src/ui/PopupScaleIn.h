#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta {

// A window that pops open: each time its object is shown it grows from a
// little smaller than its rest size to it, easing with a small overshoot, so
// it reads as springing up rather than appearing. A `steady` child (the full
// screen dim of a window that is its own parent) keeps its place on the
// screen meanwhile, instead of shrinking with the window.
class PopupScaleIn : public platform::Component {
  public:
    GROVANTA_COMPONENT(PopupScaleIn)

    float fromScale = 0.8f;  // share of the rest size it starts at
    float seconds = 0.3f;    // how long the spring takes
    platform::SceneObject* steady = nullptr;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Settle();
    void HoldSteady();
    platform::Vec2 restScale_{1, 1};
    platform::Rect steadyRest_, steadyScreen_;
    uint64_t tween_ = 0;
};

}  // namespace grovanta
