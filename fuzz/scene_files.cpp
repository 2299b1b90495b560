// libFuzzer target for the scene files (data/scenes/Play_01/*.toml): the
// first byte picks one of the scene's real files, the rest takes its place,
// and the whole scene is checked as the loader checks it before building.
// Every text is accepted or refused with a DataFileError; no other
// exception, no crash, no hang.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "platform/DataFile.h"
#include "platform/SceneFile.h"
#include "scenes/SceneHooks.h"

namespace fs = std::filesystem;
using grovanta::platform::DataFileError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::map<std::string, std::string> real = [] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(grovanta::platform::DataPath("scenes/Play_01"))) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        return files;
    }();
    static const grovanta::platform::SceneHooks hooks = grovanta::SceneHooksFor(nullptr);
    if (size == 0 || real.empty()) return 0;
    auto files = real;
    auto it = std::next(files.begin(), data[0] % files.size());
    it->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        grovanta::platform::CheckSceneTexts("Play_01", files, hooks);
    } catch (const DataFileError&) {
    }
    return 0;
}
