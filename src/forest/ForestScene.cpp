// What of the forest's part of a scene cannot be written in its scene file.
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/SceneFile.h"

namespace grovanta {

// The iso layer's projection is the engine's, not an object's: the board's
// top corner is placed before any tile stands on it.
GROVANTA_SCENE_STEP(ForestProjection) {
    platform::DataFile file = platform::DataFile::LoadScene("forest.toml");
    const float originY =
        static_cast<float>(file.Number(file.Table(file.Table(), "projection"), "originY", -50, 50));
    build.GetEngine().Iso().origin = {0, originY};
}

}  // namespace grovanta
