#include "ui/ButtonPressColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

// Every press gets its own routine, so two quick presses each restore the
// normal colour 0.15 s after themselves.
Routine ButtonPressColor::Flash(Color pressed, Color normal) {
    auto* image = Object().GetComponent<Image>();
    if (!image) co_return;
    ++flashing_;
    image->color = pressed;
    co_await Seconds(kFlashSeconds);
    image->color = normal;
    --flashing_;
}

void ButtonPressColor::PressBtn() {
    if (TileColorList.size() < 2) {
        // A scene fault, not the player's: say so once and leave the colour alone.
        if (!warned_)
            LogLine("ButtonPressColor on \"" + Object().name + "\" needs a normal and a pressed colour");
        warned_ = true;
        return;
    }
    StartRoutine(Flash(TileColorList[1], TileColorList[0]));
}

void ButtonPressColor::OnDisable() {
    if (flashing_ == 0) return;
    flashing_ = 0;
    if (auto* image = Object().GetComponent<Image>()) image->color = TileColorList[0];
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
    // Tools read the colours as "#rrggbbaa" texts.
    r.FieldReadAs("TileColorList", &ButtonPressColor::TileColorList, [](ButtonPressColor& b) {
        platform::Value::List texts;
        for (const std::string& t : b.ColorTexts()) texts.push_back(platform::Value(t));
        return platform::Value(std::move(texts));
    });
}

}  // namespace grovanta
