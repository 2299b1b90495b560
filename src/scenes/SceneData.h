#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace grovanta {

// A scene data file that is missing or does not say what the scene needs.
// The game cannot be built without its data, so this is not logged and
// skipped: main reports what() (file and line) and exits with status 2.
class SceneDataError : public std::runtime_error {
public:
    SceneDataError(std::string file, int line, const std::string& reason);
    const std::string& File() const { return file_; }
    // 0 when the fault has no line (the file is missing).
    int Line() const { return line_; }

private:
    std::string file_;
    int line_;
};

// The folder holding scene/*.toml and text/*.toml: the source tree's data
// folder unless a test points it elsewhere.
std::string SceneDataFolder();
void SetSceneDataFolder(std::string folder);  // "" puts the built-in folder back

// One parsed file of data/scene/, by its name there ("trees.toml").
class SceneFile {
public:
    explicit SceneFile(const std::string& name);
    const std::string& Path() const { return path_; }
    const toml::table& Root() const { return root_; }

    // Fails at the line of `node`, or of the nearest enclosing table.
    [[noreturn]] void Fail(const toml::node* node, const std::string& reason) const;

    // Required values of a table, checked for type and range.
    int32_t Int(const toml::table& t, const char* key, int64_t min, int64_t max) const;
    double Number(const toml::table& t, const char* key, double min, double max) const;
    std::string Text(const toml::table& t, const char* key) const;
    // A string of decimal digits (big numbers are written as text).
    std::string Digits(const toml::table& t, const char* key) const;
    const toml::table& Table(const toml::table& t, const char* key) const;
    // An array of tables ([[key]]) with at least `minCount` entries.
    const toml::array& Tables(const toml::table& t, const char* key, size_t minCount) const;

private:
    const toml::node& Need(const toml::table& t, const char* key) const;
    std::string path_;
    toml::table root_;
};

}  // namespace grovanta
