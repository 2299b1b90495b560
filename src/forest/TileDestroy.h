#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// Marks the removed-tree holder of the main screen: trees merged away wait
// under it, inactive and numbered 0, until a new base tree reuses them. The
// main screen controller keeps the same object as its TileDestroy.
class TileDestroy : public platform::Component {
  public:
    GROVANTA_COMPONENT(TileDestroy)

    // The holder of the running scene; a new object "TileDestroy" when the scene has none.
    static platform::SceneObject* Holder();
    // Parks a merged-away tree: number 0 is set by the caller, this hides it and moves it under the holder.
    static void Park(platform::SceneObject& tree);
};

}  // namespace grovanta
