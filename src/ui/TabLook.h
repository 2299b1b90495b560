#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Widgets.h"

namespace grovanta {

// Lights the tab whose list view is in front: the tab controller moves the
// chosen view to the last place among its siblings, so the look follows that.
// The lit and unlit faces and label colours are the scene's.
class TabLook : public platform::Component {
  public:
    GROVANTA_COMPONENT(TabLook)

    std::vector<platform::Image*> tabs;
    std::vector<platform::Label*> labels;
    std::vector<std::string> viewNames{"scrollview_A", "scrollview_B", "scrollview_C", "scrollview_D"};
    platform::SceneObject* viewParent = nullptr;
    std::string onSprite, offSprite;
    platform::Color onColor, offColor;
    int current = -1;  // the lit tab

    void Update() override;

  private:
    platform::SceneObject* viewsOf_ = nullptr;
    uint64_t viewsFieldSets_ = 0;
    std::vector<platform::SceneObject*> views_;
};

}  // namespace grovanta
