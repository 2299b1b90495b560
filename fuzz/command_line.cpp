// libFuzzer target for the command line: the input is the arguments after
// the program name, one per NUL byte. Any words are read or refused with one
// line saying why, never by an exception or a crash; what is read is the same
// when written back as options and read again, and its mode is one the
// options allow.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

using grovanta::LaunchOptions;
using grovanta::fuzz::Require;

namespace {

bool Same(const LaunchOptions& a, const LaunchOptions& b) {
    return a.mode == b.mode && a.dataDir == b.dataDir && a.seed == b.seed && a.now == b.now &&
           a.language == b.language && a.screenshotFile == b.screenshotFile &&
           (a.screenshotAfter == b.screenshotAfter) && a.artSheetFile == b.artSheetFile &&
           a.iconSize == b.iconSize && a.iconFile == b.iconFile && a.settings == b.settings &&
           a.help == b.help && a.version == b.version;
}

// The options as the words that give them, each value after '=' so that one
// starting with '-' stays a value.
std::vector<std::string> Words(const LaunchOptions& o) {
    std::vector<std::string> words;
    if (o.mode == LaunchOptions::Mode::Headless) words.push_back("--headless");
    if (o.help) words.push_back("--help");
    if (o.version) words.push_back("--version");
    if (!o.dataDir.empty()) words.push_back("--data-dir=" + o.dataDir);
    if (o.seed) words.push_back("--seed=" + std::to_string(*o.seed));
    if (o.now) words.push_back("--now=" + o.now->ToText());
    if (!o.language.empty()) words.push_back("--lang=" + o.language);
    if (!o.screenshotFile.empty()) {
        words.push_back("--screenshot=" + o.screenshotFile);
        char after[40];
        std::snprintf(after, sizeof after, "%.17g", o.screenshotAfter);
        words.push_back(std::string("--after=") + after);
    }
    if (!o.artSheetFile.empty()) words.push_back("--art-sheet=" + o.artSheetFile);
    if (!o.iconFile.empty()) {
        // Two values, so no '=': the file as the word after the size.
        words.push_back("--icon");
        words.push_back(std::to_string(o.iconSize));
        words.push_back(o.iconFile);
    }
    for (const auto& [key, value] : o.settings) words.push_back("--set=" + key + "=" + value);
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (char c : grovanta::fuzz::Text(data, size)) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    if (args.size() > 64) return 0;
    LaunchOptions options;
    std::string error;
    const bool read = grovanta::ParseCommandLine(args, options, error);
    if (!read) {
        Require(!error.empty(), "a refused command line says why");
        Require(error.find('\n') == std::string::npos, "in one line");
        return 0;
    }
    Require(error.empty(), "a command line read has no error");
    using Mode = LaunchOptions::Mode;
    Require(
        (options.mode == Mode::Screenshot) ==
            (!options.screenshotFile.empty() && options.mode != Mode::ArtSheet && options.mode != Mode::Icon),
        "a screenshot file means a screenshot");
    Require(options.mode != Mode::ArtSheet || !options.artSheetFile.empty(), "an art sheet has its file");
    Require(options.mode != Mode::Icon || (!options.iconFile.empty() && options.iconSize >= 16 &&
                                           options.iconSize <= grovanta::kLargestIcon),
            "an icon has its file and a size");
    Require(std::isfinite(options.screenshotAfter) && options.screenshotAfter >= 0, "--after is a time");
    Require(!options.now || options.now->IsValid(), "--now is a real moment");
    for (const auto& [key, value] : options.settings) Require(!key.empty(), "a setting has a name");

    LaunchOptions again;
    std::string againError;
    Require(grovanta::ParseCommandLine(Words(options), again, againError), "what was read reads again");
    Require(Same(options, again), "and means the same");
    return 0;
}
