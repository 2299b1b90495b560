// What of the forest's part of a scene cannot be written in its scene file.
#include "forest/MergeIncomeRise.h"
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

// The merge's income label: its rise, its seconds and its letters' size.
GROVANTA_SCENE_STEP(MergeIncomeTuning) {
    auto* rise = build.GetEngine().FindComponent<MergeIncomeRise>();
    if (!rise) return;
    const platform::DataFile file = platform::DataFile::LoadScene("comforts.toml");
    const toml::table& t = file.Table(file.Table(), "MergeIncomeRise");
    rise->risePixels = static_cast<float>(file.Number(t, "risePixels", 0, 1280));
    rise->seconds = static_cast<float>(file.Number(t, "seconds", 0.1, 10));
    const float fontSize = static_cast<float>(file.Number(t, "fontSize", 8, 96));
    for (platform::Label* label : rise->labels)
        if (label) label->fontSize = fontSize;
}

}  // namespace grovanta
