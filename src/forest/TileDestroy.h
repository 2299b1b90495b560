#pragma once

#include "platform/SceneObject.h"

namespace grovanta {

// The removed-tree holder: trees merged away wait under the main screen
// controller's TileDestroy object, inactive and numbered 0, until a new base
// tree reuses them.
struct TileDestroy {
    // GM's holder; a new object "TileDestroy" (given to GM) when it has none.
    static platform::SceneObject* Holder();
    // Parks a merged-away tree: the caller sets number 0, this hides it and moves it under the holder.
    static void Park(platform::SceneObject& tree);
};

}  // namespace grovanta
