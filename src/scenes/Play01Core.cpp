#include <toml++/toml.h>

#include <string>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/Log.h"
#include "scenes/Play01.h"

namespace grovanta {

namespace {

// The store's scene settings; a missing or broken file is logged and the
// built-in value used, so the game still starts.
int32_t TreeMaxLevelcountSetting() {
    constexpr int32_t kFallback = 60;
    const std::string path = std::string(GROVANTA_DATA_DIR) + "/scene/core.toml";
    try {
        toml::table table = toml::parse_file(path);
        if (auto value = table["TreeMaxLevelcount"].value<int64_t>()) return static_cast<int32_t>(*value);
        platform::LogLine(path + ": TreeMaxLevelcount is missing; using " + std::to_string(kFallback));
    } catch (const toml::parse_error& e) {
        platform::LogLine(path + ": " + std::string(e.description()) + "; using TreeMaxLevelcount " +
                          std::to_string(kFallback));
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
