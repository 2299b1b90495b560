/*
 * Loads a scene's TOML file and hands out its values, turning a missing file, a syntax error or a
 * wrong value into one SceneDataError with path and line. The SceneFile constructor parses into
 * root_; callers then walk down from Root() with the typed getters. The getters look a key up
 * through Need and report through Fail, which does not return, so the code after a check can use
 * the value. The folder override is read when a SceneFile is constructed, so it must be set before
 * that.
 */
#include "scenes/SceneData.h"

#include <filesystem>

namespace grovanta {

namespace {

// Built on first use, so it is ready even for a call made during static initialization.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

int LineOf(const toml::node* node) {
    if (!node) return 0;
    return static_cast<int>(node->source().begin.line);
}

}  // namespace

// "file:line: reason", built by appending: GCC 12 warns falsely (-Wrestrict) on chained +.
static std::string Where(const std::string& file, int line, const std::string& reason) {
    std::string text = file;
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
    }
    text += ": ";
    text += reason;
    return text;
}

// The base is initialized before the members, so Where reads `file` before it is moved from.
SceneDataError::SceneDataError(std::string file, int line, const std::string& reason)
    : std::runtime_error(Where(file, line, reason)), file_(std::move(file)), line_(line) {}

std::string SceneDataFolder() { return FolderOverride().empty() ? std::string(GROVANTA_DATA_DIR) : FolderOverride(); }

void SetSceneDataFolder(std::string folder) { FolderOverride() = std::move(folder); }

SceneFile::SceneFile(const std::string& name) : path_(SceneDataFolder() + "/scene/" + name) {
    std::error_code ec;
    // The error_code overload keeps file system errors from throwing their own type; a folder of
    // that name counts as missing too.
    if (!std::filesystem::is_regular_file(path_, ec)) throw SceneDataError(path_, 0, "scene data file is missing");
    try {
        root_ = toml::parse_file(path_);
    } catch (const toml::parse_error& e) {
        throw SceneDataError(path_, static_cast<int>(e.source().begin.line), std::string(e.description()));
    }
}

void SceneFile::Fail(const toml::node* node, const std::string& reason) const {
    throw SceneDataError(path_, LineOf(node), reason);
}

const toml::node& SceneFile::Need(const toml::table& t, const char* key) const {
    const toml::node* n = t.get(key);
    // An absent key has no line, so the enclosing table's is reported.
    if (!n) Fail(&t, std::string("\"") + key + "\" is missing");
    return *n;
}

int32_t SceneFile::Int(const toml::table& t, const char* key, int64_t min, int64_t max) const {
    const toml::node& n = Need(t, key);
    // Exact: a float such as 3.0 is refused, not rounded.
    auto v = n.value_exact<int64_t>();
    if (!v) Fail(&n, std::string("\"") + key + "\" must be a whole number");
    if (*v < min || *v > max)
        Fail(&n, std::string("\"") + key + "\" = " + std::to_string(*v) + " is outside " + std::to_string(min) +
                     " .. " + std::to_string(max));
    // The range check ran on 64 bits, so the cast keeps the value as long as the caller's bounds
    // fit 32 bits.
    return static_cast<int32_t>(*v);
}

double SceneFile::Number(const toml::table& t, const char* key, double min, double max) const {
    const toml::node& n = Need(t, key);
    auto v = n.value<double>();
    if (!v || !(n.is_floating_point() || n.is_integer())) Fail(&n, std::string("\"") + key + "\" must be a number");
    // Written as a negated "inside" test so that NaN, which compares false with everything, is
    // refused.
    if (!(*v >= min && *v <= max))
        Fail(&n, std::string("\"") + key + "\" = " + std::to_string(*v) + " is outside " + std::to_string(min) +
                     " .. " + std::to_string(max));
    return *v;
}

std::string SceneFile::Text(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    auto v = n.value_exact<std::string>();
    if (!v || v->empty()) Fail(&n, std::string("\"") + key + "\" must be a non-empty text");
    return *v;
}

std::string SceneFile::Digits(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    auto v = n.value_exact<std::string>();
    // At most 799 characters. Signs, spaces and points fail below, while leading zeros pass.
    bool ok = v && !v->empty() && v->size() < 800;
    if (ok)
        for (char c : *v) ok = ok && c >= '0' && c <= '9';
    if (!ok) Fail(&n, std::string("\"") + key + "\" must be a text of decimal digits, such as \"120\"");
    return *v;
}

const toml::table& SceneFile::Table(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    if (!n.is_table()) Fail(&n, std::string("\"") + key + "\" must be a table");
    return *n.as_table();
}

const toml::array& SceneFile::Tables(const toml::table& t, const char* key, size_t minCount) const {
    const toml::node& n = Need(t, key);
    const toml::array* a = n.as_array();
    if (!a || !a->is_array_of_tables()) Fail(&n, std::string("\"") + key + "\" must be a list of tables ([[" + key + "]])");
    if (a->size() < minCount)
        Fail(&n, std::string("\"") + key + "\" needs at least " + std::to_string(minCount) + " entries, has " +
                     std::to_string(a->size()));
    return *a;
}

}  // namespace grovanta
