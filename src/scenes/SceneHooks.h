#pragma once

#include <functional>
#include <string>

#include "platform/SceneFile.h"

namespace grovanta {

class SceneServices;

// What the scene files may name besides classes: the texts of the tables, the
// art's pictures and the scene's service links.
platform::SceneHooks SceneHooksFor(SceneServices* services);

// The art's list of pictures lives with the window; the game's start gives it
// here so scene files are checked against it (unset: pictures go unchecked).
void SetScenePictureCheck(std::function<bool(const std::string&)> hasPicture);

}  // namespace grovanta
