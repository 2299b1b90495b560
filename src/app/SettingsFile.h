#pragma once

#include <map>
#include <string>
#include <string_view>

namespace grovanta {

// settings.toml in the config folder: the store page URL, the game title,
// service identifiers. Keys of sub-tables are joined with dots
// ([ads] unit = "x" is "ads.unit"); numbers and flags are kept as their text.
// Every setting has a default in the code that reads it, so the file is optional.
//
// False with "file:line: reason" when the file exists but cannot be read or
// holds something other than keys with plain values; `values` is then left
// as it was. A missing file is not an error.
bool ReadSettingsFile(const std::string& path, std::map<std::string, std::string>& values,
                      std::string& error);

// The same from the file's text, `path` naming it in the error.
bool ReadSettingsText(std::string_view text, const std::string& path,
                      std::map<std::string, std::string>& values, std::string& error);

// Where settings.toml lives: $XDG_CONFIG_HOME/grovanta, else ~/.config/grovanta.
std::string SettingsFilePath();

}  // namespace grovanta
