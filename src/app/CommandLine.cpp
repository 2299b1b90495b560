#include "app/CommandLine.h"

#include <cmath>

#include "platform/Value.h"

namespace grovanta {

std::string UsageText() {
    return "usage: grovanta [options]\n"
           "\n"
           "  (no mode)                 play in a window\n"
           "  --headless                no window; read driver commands from standard input\n"
           "  --screenshot FILE         render offscreen and write a PNG ...\n"
           "  --after SECONDS           ... after this much game time (default 0)\n"
           "  --art-sheet FILE          write every picture of the game into one labelled PNG\n"
           "\n"
           "  --data-dir DIR            keep the game's data in DIR (default $XDG_DATA_HOME/grovanta,\n"
           "                            else ~/.local/share/grovanta)\n"
           "  --seed N                  seed of the game's random source\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\"  start the device clock here (headless and screenshots)\n"
           "  --lang CODE               the device's language (ko, en, ar, ja, ru, es, ... or ko_KR.UTF-8);\n"
           "                            a first start shows it, later starts the player's choice\n"
           "  --set KEY=VALUE           override one setting for this run (repeatable)\n"
           "  --help                    show this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
    bool headless = false, afterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Both "--opt value" and "--opt=value".
        std::string name = arg, inlineValue;
        bool hasInline = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        auto value = [&](std::string& out) {
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto noValue = [&]() {
            if (hasInline) error = name + " takes no value";
            return !hasInline;
        };
        std::string text;
        if (name == "--help" || name == "-h") {
            if (!noValue()) return false;
            options.help = true;
        } else if (name == "--headless") {
            if (!noValue()) return false;
            headless = true;
        } else if (name == "--data-dir") {
            if (!value(options.dataDir)) return false;
            if (options.dataDir.empty()) return error = "--data-dir needs a folder", false;
        } else if (name == "--seed") {
            int64_t seed = 0;
            if (!value(text)) return false;
            if (!platform::ParseInt64(text, seed) || seed < 0)
                return error = "--seed needs a whole number >= 0, got '" + text + "'", false;
            options.seed = static_cast<uint64_t>(seed);
        } else if (name == "--now") {
            if (!value(text)) return false;
            options.now = platform::DateTime::Parse(text);
            if (!options.now) return error = "--now needs \"YYYY-MM-DD HH:MM:SS\", got '" + text + "'", false;
        } else if (name == "--lang") {
            if (!value(options.language)) return false;
            if (options.language.empty()) return error = "--lang needs a language code", false;
        } else if (name == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
            if (options.screenshotFile.empty()) return error = "--screenshot needs a file name", false;
        } else if (name == "--after") {
            if (!value(text)) return false;
            if (!platform::ParseDouble(text, options.screenshotAfter) ||
                !std::isfinite(options.screenshotAfter) || options.screenshotAfter < 0)
                return error = "--after needs seconds >= 0, got '" + text + "'", false;
            afterGiven = true;
        } else if (name == "--art-sheet") {
            if (!value(options.artSheetFile)) return false;
            if (options.artSheetFile.empty()) return error = "--art-sheet needs a file name", false;
        } else if (name == "--set") {
            if (!value(text)) return false;
            auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0)
                return error = "--set needs KEY=VALUE, got '" + text + "'", false;
            options.settings[text.substr(0, eq)] = text.substr(eq + 1);
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    if (headless && !options.screenshotFile.empty())
        return error = "--headless and --screenshot exclude each other", false;
    if (afterGiven && options.screenshotFile.empty()) return error = "--after goes with --screenshot", false;
    if (!options.artSheetFile.empty() && (headless || !options.screenshotFile.empty()))
        return error = "--art-sheet goes alone", false;
    options.mode = !options.artSheetFile.empty()    ? LaunchOptions::Mode::ArtSheet
                   : headless                       ? LaunchOptions::Mode::Headless
                   : options.screenshotFile.empty() ? LaunchOptions::Mode::Window
                                                    : LaunchOptions::Mode::Screenshot;
    return true;
}

}  // namespace grovanta
