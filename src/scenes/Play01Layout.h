#pragma once

#include <string>

#include "platform/Geometry.h"
#include "scenes/SceneData.h"

namespace grovanta {

// The rect (x, y, w, h) of the table `name` of layout.toml, relative to its parent area.
platform::Rect LayoutRect(const SceneFile& layout, const char* name);
// A further number of that table (a step between buttons, a size).
float LayoutNumber(const SceneFile& layout, const char* name, const char* key);

}  // namespace grovanta
