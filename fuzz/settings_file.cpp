// libFuzzer target for settings.toml, which the player writes by hand: any
// text is read or refused with "file:line: reason", and a refused file
// leaves the settings as they were.
#include "app/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

using grovanta::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, std::string> values = {{"timeServerUrl", "http://127.0.0.1:8080/"}};
    const auto before = values;
    std::string error;
    const bool read =
        grovanta::ReadSettingsText(grovanta::fuzz::Text(data, size), "settings.toml", values, error);
    if (read) {
        Require(error.empty(), "a read file has no error");
    } else {
        Require(error.rfind("settings.toml:", 0) == 0, "an error names the file and line");
        Require(values == before, "a refused file changes nothing");
    }
    return 0;
}
