#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The loading view: each time it appears it shows one of its twelve forest
// pictures, drawn at random.
class LoadForest_Ctrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(LoadForest_Ctrl)
    static constexpr int kPictureCount = 12;

    std::vector<platform::SceneObject*> TFList;
    // Index of the picture shown last, -1 before the first.
    int32_t shown = -1;

    void OnEnable() override;
};

}  // namespace grovanta
