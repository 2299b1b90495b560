#pragma once

#include "platform/Engine.h"

namespace grovanta {

// The scene's controller of type T: `remembered` while it stands, else the
// scene's own, else a new object named after the class holding one; null
// while no game runs.
template <class T>
T* SceneControllerOrNew(T* remembered) {
    if (remembered && !remembered->Object().Destroying()) return remembered;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    if (auto* found = engine->FindComponent<T>(); found && !found->Object().Destroying()) return found;
    return engine->CreateObject(T::kClassName)->template AddComponent<T>();
}

}  // namespace grovanta
