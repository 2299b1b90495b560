/*
 * Turns a TOML file into a flat map from dotted key to text. ReadSettingsFile loads the bytes and
 * hands them to ReadSettingsText, which parses them and lets Flatten walk the tables recursively
 * into a map of its own. That map is merged into the caller's only after the whole walk has
 * succeeded.
 */
#include "app/SettingsFile.h"

#include <toml++/toml.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DataFolder.h"
#include "platform/Value.h"

namespace grovanta {

namespace {

std::string At(const std::string& path, const toml::node& node) {
    return path + ":" + std::to_string(node.source().begin.line);
}

bool Flatten(const std::string& path, const toml::table& table, const std::string& prefix,
             std::map<std::string, std::string>& out, std::string& error) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix + std::string(key.str());
        if (const auto* sub = node.as_table()) {
            // The dot travels in the prefix: a key unit in table ads inside table shop is reached
            // with "shop." and then "shop.ads.", giving "shop.ads.unit".
            if (!Flatten(path, *sub, name + ".", out, error)) return false;
        } else if (const auto* text = node.as_string()) {
            out[name] = text->get();
        } else if (const auto* whole = node.as_integer()) {
            out[name] = std::to_string(whole->get());
        } else if (const auto* number = node.as_floating_point()) {
            out[name] = platform::FormatDouble(number->get());
        } else if (const auto* flag = node.as_boolean()) {
            out[name] = flag->get() ? "true" : "false";
        } else {
            // Arrays, dates and times end up here; the first one stops the walk at every depth.
            error = At(path, node) + ": setting " + name + " must be a text, a number or true/false";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadSettingsFile(const std::string& path, std::map<std::string, std::string>& values,
                      std::string& error) {
    std::error_code ec;
    // The error code keeps exists from throwing. An empty path, which SettingsFilePath can return,
    // also counts as no file.
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadSettingsText(text.str(), path, values, error);
}

bool ReadSettingsText(std::string_view text, const std::string& path,
                      std::map<std::string, std::string>& values, std::string& error) {
    toml::table table;
    try {
        table = toml::parse(text, std::string_view(path));
    } catch (const toml::parse_error& e) {
        error = path + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
        return false;
    }
    std::map<std::string, std::string> read;
    if (!Flatten(path, table, "", read, error)) return false;
    // Keys from the file replace those already in the map; keys it does not mention stay.
    for (auto& [key, value] : read) values[key] = std::move(value);
    return true;
}

std::string SettingsFilePath() {
    const std::string folder = platform::ConfigFolderPath(platform::FolderEnvironment::FromProcess());
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / "settings.toml").string();
}

}  // namespace grovanta
