#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {
class SceneObject;
}

namespace grovanta::slidingtile {

// The slide of the main screen's panels: with "Slidebool" true they stand in
// place, with it false they glide off the screen by `offset`, and the other
// way back. Each panel keeps its own resting rect.
class RB_PanelSlide : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_PanelSlide)

    std::vector<platform::SceneObject*> panels;
    platform::Vec2 offset{0, 700};
    float seconds = 0.45f;

    void Start() override;
    void SetBool(const char* name, bool value);
    bool Slidebool() const { return slidebool_; }

  private:
    void Slide(bool in);
    std::vector<platform::Vec2> rest_;
    bool slidebool_ = true;
    uint64_t tween_ = 0;
};

}  // namespace grovanta::slidingtile
