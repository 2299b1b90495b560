// libFuzzer target for the headless driver: up to eight lines of any bytes
// run against one game on a memory store and a virtual clock. Every line
// answers one line (no line break inside it), or nothing for a blank or a
// comment line; no crash, no hang, whatever the line. A line that asks for
// more than a minute of game time ("frames 42377910", "wait 436.7") is left
// out: the game plays it as asked, and under the sanitizers on a busy machine
// that alone can take the ten seconds an input has.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Value.h"

using grovanta::fuzz::Require;

namespace {

// The folder the fuzzed game runs in, emptied after every input: "dump FILE"
// and "screenshot FILE" write where they are told, and nothing of a run may
// land in the checkout.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path* folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "grovanta-fuzz-driver-XXXXXX").string();
        if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

// frames or wait for longer than a minute of game time, as the driver reads them.
bool AsksForLongPlay(const std::string& line) {
    grovanta::Driver::Args words;
    std::string error;
    if (!grovanta::Driver::Tokenize(line, words, error) || words.size() != 2) return false;
    double amount = 0;
    if (!grovanta::platform::ParseDouble(words[1], amount)) return false;
    return (words[0] == "frames" && amount > 60 * 60) || (words[0] == "wait" && amount > 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grovanta::GameSession* session = [] {
        grovanta::GameSession::Config config;
        config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
        config.settings.emplace("timeServerUrl", "");
        return new grovanta::GameSession(std::make_unique<grovanta::platform::MemoryPreferenceStore>(),
                                         std::move(config));
    }();
    static grovanta::Driver* driver = new grovanta::Driver(*session);
    Scratch();
    std::string_view text = grovanta::fuzz::Text(data, size);
    for (int n = 0; n < 8 && !text.empty(); ++n) {
        const size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The driver ends at quit; a fuzzed game goes on.
        if (line.rfind("quit", 0) == 0 || AsksForLongPlay(line)) continue;
        const std::string answer = driver->Execute(line);
        Require(answer.find('\n') == std::string::npos, "one answer line");
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
