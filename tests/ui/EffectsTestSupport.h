#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "support/Harness.h"

namespace grovanta {

// A panel of the main screen's canvas for an effect under test, added the way
// a scene builder adds one, and started by the next frame.
inline platform::SceneObject* AddPanel(Harness& game, const std::string& name, platform::Rect rect) {
    platform::SceneObject* o = game.Engine().FindObject("Canvas")->CreateChild(name);
    o->rect = rect;
    return o;
}

}  // namespace grovanta
