#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Widgets.h"

namespace grovanta {

// The board camera's three framings; the zoom button cycles through them and
// the choice is remembered across restarts ("Camcount_").
class CamZoomInOut : public platform::Component {
  public:
    GROVANTA_COMPONENT(CamZoomInOut)

    platform::Label* countText = nullptr;
    // Framings 1, 2 and 3, from the scene data: the camera's orthographic
    // half-height and its position in each.
    std::array<float, 3> framingSizes{8.5f, 8.5f, 8.5f};
    std::array<platform::Vec3, 3> framingPositions{};

    int32_t Camcount() const;  // "Camcount_", 1
    void SetCamcount(int32_t value);

    // Applies framing `count` (1..3); any other count leaves the camera as it is.
    void CamCurrentState(int32_t count);
    void ZoomInBtn();   // 1 -> 2 -> 3 -> 1
    void ZoomOutBtn();  // 3 -> 2 -> 1 -> 3

    void Start() override;
};

}  // namespace grovanta
