#include "forest/TileDestroy.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::Engine;
using platform::SceneObject;

SceneObject* TileDestroy::Holder() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* found = engine->FindComponent<TileDestroy>(); found && !found->Object().Destroying())
        return &found->Object();
    SceneObject* holder = engine->CreateObject(kClassName);
    holder->AddComponent<TileDestroy>();
    return holder;
}

void TileDestroy::Park(SceneObject& tree) {
    tree.SetActive(false);
    if (SceneObject* holder = Holder()) tree.SetParent(holder);
}

GROVANTA_REGISTER(TileDestroy) {}

}  // namespace grovanta
