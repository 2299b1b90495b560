#include "ui/ButtonPressColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {

// Every press gets its own routine, so two quick presses each restore the
// normal colour 0.15 s after themselves.
Routine Flash(Image* image, Color pressed, Color normal) {
    image->color = pressed;
    co_await Seconds(ButtonPressColor::kFlashSeconds);
    image->color = normal;
}

}  // namespace

void ButtonPressColor::PressBtn() {
    auto* image = Object().GetComponent<Image>();
    if (!image || TileColorList.size() < 2) return;
    StartRoutine(Flash(image, TileColorList[1], TileColorList[0]));
}

std::vector<std::string> ButtonPressColor::ColorTexts() const {
    std::vector<std::string> out;
    for (const Color& c : TileColorList) {
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        char text[16];
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        out.push_back(text);
    }
    return out;
}

GROVANTA_REGISTER(ButtonPressColor) {
    r.Op("PressBtn", &ButtonPressColor::PressBtn);
    r.ReadOnly("TileColorList", &ButtonPressColor::ColorTexts);
}

}  // namespace grovanta
