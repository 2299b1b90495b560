#include <cstdint>
#include <string>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "scenes/Play01.h"

namespace grovanta {

namespace {

// The store's scene settings; a missing or broken file is logged and the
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

void BuildPlay01Core(Play01& s) {
    platform::SceneObject* store = s.engine->CreateObject("DataCountroller", s.controllers);
    auto* data = store->AddComponent<DataController>();
    data->TreeMaxLevelcount = TreeMaxLevelcountSetting();

    platform::SceneObject* formatter = s.engine->CreateObject("BigIntegerCtrl_global", s.controllers);
    formatter->AddComponent<BigIntegerCtrl_global>();
}

}  // namespace grovanta
