#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/DataFile.h"

namespace grovanta {

// The rect (x, y, w, h) written in table t of file.
platform::Rect RectOf(const platform::DataFile& file, const toml::table& t);
// The rect (x, y, w, h) of the table `name` of layout.toml, relative to its parent area.
platform::Rect LayoutRect(const platform::DataFile& layout, const char* name);
// A further number of that table (a step between buttons, a size).
float LayoutNumber(const platform::DataFile& layout, const char* name, const char* key);

// A new UI child `name` of parent, covering rect (relative to the parent's rect).
platform::SceneObject* Ui(platform::SceneObject* parent, const std::string& name, platform::Rect rect);

// A label on o showing text at size px (shrinking to 60 % to fit), in color.
platform::Label* Caption(platform::SceneObject* o, std::string text, float size, platform::Color color,
                         bool bold = false);

// The count of a potion button ("x11", "2/2"): white on a dark badge in the bottom-right
// corner of its face, sized by layout.toml's [PotionCount]. Its object is named "CountText".
platform::Label* CountBadge(const platform::DataFile& layout, platform::SceneObject* button);

}  // namespace grovanta
