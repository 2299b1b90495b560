#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// Puts another picture on an image, for controls that change face.
class SwapSprite : public platform::Component {
  public:
    GROVANTA_COMPONENT(SwapSprite)

    platform::Image* image = nullptr;  // the object's own image unless the scene names another

    void Awake() override;
    void Swap(const std::string& sprite);
};

}  // namespace grovanta
