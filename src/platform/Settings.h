#pragma once

#include <map>
#include <string>

namespace grovanta::platform {

// The settings of this run as game code reads them (the store page URL, the
// game's title, service identifiers). The session installs them at start:
// settings.toml, then every --set on top.
namespace Settings {

// The value of key, or fallback when it is not set.
std::string Get(const std::string& key, const std::string& fallback = "");
void Replace(std::map<std::string, std::string> values);
void Set(const std::string& key, const std::string& value);

}  // namespace Settings

}  // namespace grovanta::platform
