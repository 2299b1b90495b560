/*
 * Turns tables of numbers from a layout file into rects and sizes, and creates the UI objects
 * placed with them. Both the rect readers and LayoutNumber pass a lower and an upper bound with
 * each number they read. Ui makes the child object and Caption puts a label on it; CountBadge
 * combines the two with layout reads and uses the button's rect, which therefore has to be set
 * before the call.
 */
#include "scenes/Play01Layout.h"

#include <utility>

namespace grovanta {

platform::Rect RectOf(const platform::DataFile& file, const toml::table& t) {
    // Off-screen positions are allowed (panels that slide in), but nothing absurd.
    return {static_cast<float>(file.Number(t, "x", -2000, 2000)),
            static_cast<float>(file.Number(t, "y", -2000, 2000)),
            static_cast<float>(file.Number(t, "w", 0, 2000)),
            static_cast<float>(file.Number(t, "h", 0, 2000))};
}

platform::Rect LayoutRect(const platform::DataFile& layout, const char* name) {
    return RectOf(layout, layout.Table(layout.Table(), name));
}

float LayoutNumber(const platform::DataFile& layout, const char* name, const char* key) {
    return static_cast<float>(layout.Number(layout.Table(layout.Table(), name), key, 0, 2000));
}

platform::SceneObject* Ui(platform::SceneObject* parent, const std::string& name, platform::Rect rect) {
    platform::SceneObject* o = parent->CreateChild(name);
    o->isUI = true;
    o->rect = rect;
    return o;
}

platform::Label* Caption(platform::SceneObject* o, std::string text, float size, platform::Color color,
                         bool bold) {
    auto* label = o->AddComponent<platform::Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->minFontSize = size * 0.6f;
    return label;
}

platform::Label* CountBadge(const platform::DataFile& layout, platform::SceneObject* button) {
    const float w = LayoutNumber(layout, "PotionCount", "w"), h = LayoutNumber(layout, "PotionCount", "h");
    // Measured back from the button's far edges: a button 120 wide with a badge 40 wide and a
    // right inset of 6 gives x = 120 - 40 - 6 = 74.
    const platform::Rect r{button->rect.w - w - LayoutNumber(layout, "PotionCount", "right"),
                           button->rect.h - h - LayoutNumber(layout, "PotionCount", "bottom"), w, h};
    platform::SceneObject* badge = Ui(button, "CountText", r);
    auto* face = badge->AddComponent<platform::Image>();
    face->sprite = "UI/Badge";
    face->raycastTarget = false;
    platform::Label* count = Caption(badge, "", LayoutNumber(layout, "PotionCount", "fontSize"),
                                     platform::Color{1, 1, 1, 1}, true);
    count->wrap = false;
    // Has to follow Caption, which sets the minimum to 60 % of the font size; the layout's own
    // value replaces that.
    count->minFontSize = LayoutNumber(layout, "PotionCount", "minFontSize");
    return count;
}

}  // namespace grovanta
