#pragma once

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

// `remembered` if it belongs to `engine`, else null. A controller kept in a
// static is the last game's to set it: while a second game runs beside the
// first, the first must never take the second's controller for its own (nor
// move it into its scene, where the other game's teardown would free it).
template <class T>
T* OfEngine(T* remembered, const platform::Engine* engine) {
    return remembered && engine && &remembered->GetEngine() == engine ? remembered : nullptr;
}

// The running game's controller of type T: `remembered` while it stands in
// that game, else the scene's own, else a new object (named after the class
// unless `objectName` is given) holding one; null while no game runs.
template <class T>
T* SceneControllerOrNew(T* remembered, const char* objectName = T::kClassName) {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    if (T* own = OfEngine(remembered, engine); own && !own->Object().Destroying()) return own;
    if (auto* found = engine->FindComponent<T>(); found && !found->Object().Destroying()) return found;
    return engine->CreateObject(objectName)->template AddComponent<T>();
}

// Registers the driver field `field` of class T: the object of the controller
// kept in `*shared`, when it belongs to the asking game; else none.
template <class T>
void RegisterSharedField(const char* field, T* const* shared) {
    platform::ClassInfo::Field f;
    f.get = [shared](platform::Component& asked) {
        T* own = OfEngine(*shared, &asked.GetEngine());
        return platform::Value(own ? &own->Object() : static_cast<platform::SceneObject*>(nullptr));
    };
    platform::Registry::Get().Class(T::kClassName).fields[field] = std::move(f);
}

}  // namespace grovanta
