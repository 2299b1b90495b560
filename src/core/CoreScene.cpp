// What of the core's part of a scene cannot be written in its scene file.
#include <cstdint>
#include <string>

#include "core/DataController.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"

namespace grovanta {

namespace {

// The highest tree level is a setting of the rules, kept with the core's
// tuning in data/scene/core.toml; a missing or broken file is logged and the
// built-in value used, so the game still starts.
int32_t TreeMaxLevelcountSetting() {
    constexpr int32_t kFallback = DataController::kUnsetTreeMaxLevel;
    try {
        platform::DataFile file = platform::DataFile::LoadScene("core.toml");
        return file.Int(file.Table(), "TreeMaxLevelcount", 1, DataController::kUnsetTreeMaxLevel);
    } catch (const platform::DataFileError& e) {
        platform::LogLine(std::string(e.what()) + "; using TreeMaxLevelcount " + std::to_string(kFallback));
    }
    return kFallback;
}

}  // namespace

// The store's front takes its highest tree level before anything reads it.
GROVANTA_SCENE_STEP(CoreSettings) {
    build.Get<DataController>("/Controllers/DataCountroller")->TreeMaxLevelcount = TreeMaxLevelcountSetting();
}

}  // namespace grovanta
