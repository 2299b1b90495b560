#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "platform/SaveDocument.h"

namespace grovanta {

// The game's version, as the saves it writes name it.
const char* GameVersion();

// `grovanta [--data-dir DIR] --export FILE`: the whole game of the data folder
// into FILE, read without changing a byte of the folder. 0 and one line on
// `out`, or 2 and one line on `err`. No game starts.
int RunExport(const LaunchOptions& options, std::ostream& out, std::ostream& err);
// `grovanta [--data-dir DIR] --import FILE`: FILE checked to its last byte,
// then the folder's game replaced by it, the game before kept beside it.
int RunImport(const LaunchOptions& options, std::ostream& out, std::ostream& err);

// Reads and checks a save file completely.
platform::SaveRefusal ReadSaveFile(const std::string& file, platform::SaveDocument& document,
                                   std::string& error);

}  // namespace grovanta
