#include "forest/TileDestroy.h"

#include "platform/Engine.h"
#include "economy/GM.h"

namespace grovanta {

using platform::SceneObject;

SceneObject* TileDestroy::Holder() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    GM* gm = GM::Instance();
    if (!gm->TileDestroy || gm->TileDestroy->Destroying())
        gm->TileDestroy = engine->CreateObject("TileDestroy");
    return gm->TileDestroy;
}

void TileDestroy::Park(SceneObject& tree) {
    tree.SetActive(false);
    if (SceneObject* holder = Holder()) tree.SetParent(holder);
}

}  // namespace grovanta
