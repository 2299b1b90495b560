#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta {

// Flashes a button's image in its pressed colour for a moment.
class ButtonPressColor : public platform::Component {
  public:
    GROVANTA_COMPONENT(ButtonPressColor)

    static constexpr double kFlashSeconds = 0.15;

    std::vector<platform::Color> TileColorList;  // 0: normal, 1: pressed

    void PressBtn();
    // A button hidden in mid-flash comes back in its normal colour, not stuck pressed.
    void OnDisable() override;
    // The colours as "#rrggbbaa", for tools.
    std::vector<std::string> ColorTexts() const;

  private:
    platform::Routine Flash(platform::Color pressed, platform::Color normal);
    int flashing_ = 0;
    bool warned_ = false;
};

}  // namespace grovanta
