/*
 * Hides a tree and moves it under the main screen's spare-tree holder.
 */
#include "forest/TileDestroy.h"

#include "core/Services.h"
#include "platform/Engine.h"

namespace grovanta {

using platform::SceneObject;

SceneObject* TileDestroy::Holder() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    return SceneServices::Of(*engine).mainScreen->SpareTreeHolder();
}

void TileDestroy::Park(SceneObject& tree) {
    tree.SetActive(false);
    // With no current engine there is no holder, and the tree keeps its parent.
    if (SceneObject* holder = Holder()) tree.SetParent(holder);
}

}  // namespace grovanta
