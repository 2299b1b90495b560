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
    // The colours as "#rrggbbaa", for tools.
    std::vector<std::string> ColorTexts() const;
};

}  // namespace grovanta
