#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace grovanta {

// How the game was asked to run.
struct LaunchOptions {
    enum class Mode { Window, Headless, Screenshot, ArtSheet, Icon, Export, Import, Replay };
    Mode mode = Mode::Window;
    std::string dataDir;                    // --data-dir; empty: the XDG data folder
    std::optional<uint64_t> seed;           // --seed
    std::optional<platform::DateTime> now;  // --now: where the virtual device clock starts
    std::string language;                   // --lang, kept for the text tables
    std::string screenshotFile;             // --screenshot
    double screenshotAfter = 0;             // --after, seconds of game time
    std::string artSheetFile;               // --art-sheet: every picture on one PNG, then exit
    int iconSize = 0;                       // --icon SIZE FILE: the game's icon as a PNG, then exit
    std::string iconFile;
    std::string exportFile;                       // --export: the whole game into one file, then exit
    std::string importFile;                       // --import: the whole game from one file, then exit
    std::map<std::string, std::string> settings;  // --set key=value; a later one wins
    std::string recordFile;                       // --record: the run's recording, in the window or headless
    std::string replayFile;                       // --replay: play a recording headless, print its state hash
    bool help = false;
    bool version = false;  // --version: print the version and exit
};

// Reads the arguments after the program name. False with a one-line reason
// on anything it does not understand; nothing is guessed.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);

// The text of --help.
std::string UsageText();

// The largest icon --icon draws: beyond it a desktop only scales.
constexpr int kLargestIcon = 1024;

}  // namespace grovanta
