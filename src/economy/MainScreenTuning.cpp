// The main screen's values that the rules read and the scene files leave to
// the tuning files of data/scene/: given to the controllers once their parts
// have made them.
#include "economy/MainScreenTuning.h"

#include <map>

#include "economy/GM.h"
#include "economy/MyLevelCtrl.h"
#include "economy/PlayerLevelDef.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"

namespace grovanta {

const std::string& DefaultStoreUrl() {
    // Kept by data folder, as the tests build scenes from folders of their own.
    static std::map<std::string, std::string> read;
    const std::string& folder = platform::DataDirectory();
    auto it = read.find(folder);
    if (it == read.end()) {
        const platform::DataFile gm = platform::DataFile::LoadScene("gm.toml");
        it = read.emplace(folder, gm.Text(gm.Table(gm.Table(), "store"), "defaultUrl")).first;
    }
    return it->second;
}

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
