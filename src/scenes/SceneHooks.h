#pragma once

#include <functional>
#include <string>

#include "platform/SceneFile.h"

namespace grovanta {

class SceneServices;

// What the scene files may name besides classes: the texts of the tables, the
// art's pictures and the scene's service links.
platform::SceneHooks SceneHooksFor(SceneServices* services);

// The pictures a scene file may name; the game's start checks them against
// the art's list (CheckScenePicturesAgainstTheArt), tests may give their own
// (unset: pictures go unchecked).
void SetScenePictureCheck(std::function<bool(const std::string&)> hasPicture);
void CheckScenePicturesAgainstTheArt();

}  // namespace grovanta
