// The main screen's values that the rules read and the scene files leave to
// the tuning files of data/scene/: given to the controllers once their parts
// have made them.
#include "economy/GM.h"
#include "economy/MyLevelCtrl.h"
#include "economy/PlayerLevelDef.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"

namespace grovanta {

namespace {

// The store page address used when the settings name none (gm.toml's [store]).
std::string DefaultStoreUrl() {
    const platform::DataFile gm = platform::DataFile::LoadScene("gm.toml");
    return gm.Text(gm.Table(gm.Table(), "store"), "defaultUrl");
}

}  // namespace

GROVANTA_SCENE_STEP(GmTuning) {
    if (GM* gm = build.GetEngine().FindComponent<GM>()) gm->defaultStoreUrl = DefaultStoreUrl();
}

// The player level's stored keys' prefix and thresholds (level.toml).
GROVANTA_SCENE_STEP(LevelTuning) {
    MyLevelCtrl* level = build.GetEngine().FindComponent<MyLevelCtrl>();
    if (!level) return;
    const PlayerLevelDef def = LoadPlayerLevelDef();
    level->myname = def.myname;
    level->startMax = def.startMax;
    level->costPow = def.costPow;
    level->defaultStoreUrl = DefaultStoreUrl();
}

}  // namespace grovanta
