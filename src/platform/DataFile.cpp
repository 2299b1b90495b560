/*
 * Finds the folder of the game's data and reads TOML files from it into checked values. A path is
 * built from the override if one is set, else from a folder searched for once beside the
 * executable. Parsed tables are then asked for values by key, and a missing key, wrong type or
 * value out of range ends in one of the Fail overloads, which throw with the file's name and a
 * line. Parser errors are turned into the same exception, so callers have one type to catch.
 */
#include "platform/DataFile.h"

#include <filesystem>

#include "platform/Executable.h"

// The way from the installed bin/ folder to the installed data, set by the
// build's install layout.
#ifndef GROVANTA_DATA_FROM_BIN
#define GROVANTA_DATA_FROM_BIN "../share/grovanta"
#endif

namespace grovanta::platform {

namespace {

// Empty means that no override is set. As a static inside a function it is built on first use,
// whatever the order of other static objects.
std::string& Override() {
    static std::string directory;
    return directory;
}

// A folder holds the game's data when it has this file; any folder of that
// name without it is someone else's.
constexpr const char* kDataMarker = "scene/core.toml";

// The error_code overload makes a missing or unreadable folder answer false instead of throwing.
bool HoldsData(const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / kDataMarker, ec);
}

// The search runs once and its result is kept, so data that appears later is not noticed. The
// candidate list has two entries, so front() is valid when neither holds the marker.
const std::string& FoundDirectory() {
    static const std::string found = [] {
        std::vector<std::string> candidates = DataDirectoryCandidates(ExecutableFolder());
        for (const std::string& folder : candidates)
            if (HoldsData(folder)) return folder;
        return candidates.front();
    }();
    return found;
}

// The override is asked on every call, so setting or clearing it takes effect at once. A reference
// to the override changes with the next SetDataDirectory.
const std::string& Directory() { return Override().empty() ? FoundDirectory() : Override(); }

std::string Where(const std::string& file, uint32_t line) {
    return line ? file + ":" + std::to_string(line) : file;
}

}  // namespace

// The base class is initialised before the members, so Where still reads the whole file name
// before it is moved into file_.
DataFileError::DataFileError(std::string file, uint32_t line, const std::string& reason)
    : std::runtime_error(Where(file, line) + ": " + reason), file_(std::move(file)), line_(line) {}

const std::string& DataDirectory() { return Directory(); }
void SetDataDirectory(std::string directory) { Override() = std::move(directory); }

// With the default layout, "/opt/g/bin" gives "/opt/g/share/grovanta" and then "/opt/g/bin/data".
// An empty folder falls back to the working directory.
std::vector<std::string> DataDirectoryCandidates(const std::string& executableFolder) {
    namespace fs = std::filesystem;
    const fs::path bin = executableFolder.empty() ? fs::path(".") : fs::path(executableFolder);
    // lexically_normal: "/usr/bin/../share/grovanta" is said as "/usr/share/grovanta".
    return {(bin / GROVANTA_DATA_FROM_BIN).lexically_normal().string(), (bin / "data").string()};
}

// Fills error on failure and leaves it alone on success. With an override set, that folder alone
// is named, since the candidates are not consulted.
bool DataDirectoryFound(std::string& error) {
    if (HoldsData(Directory())) return true;
    if (!Override().empty()) {
        error = "no game data in " + Override() + " (no " + kDataMarker + ")";
        return false;
    }
    error = "no game data found next to the program (" + ExecutableFolder() + "): looked in";
    const char* separator = " ";
    for (const std::string& folder : DataDirectoryCandidates(ExecutableFolder())) {
        error += separator + folder;
        separator = " and ";
    }
    return false;
}
std::string DataPath(std::string_view relative) { return Directory() + "/" + std::string(relative); }

DataFile DataFile::Load(std::string_view relative) {
    const std::string path = DataPath(relative);
    try {
        return DataFile(toml::parse_file(path), path);
    } catch (const toml::parse_error& e) {
        // toml++ reports an unreadable file as a parse error at line 0.
        throw DataFileError(path, e.source().begin.line, std::string(e.description()));
    }
}

DataFile DataFile::LoadScene(std::string_view name) {
    const std::string path = DataPath("scene/" + std::string(name));
    std::error_code ec;
    // Checked before parsing so that a missing file gets its own reason rather than the parser's.
    // A folder of that name counts as missing too.
    if (!std::filesystem::is_regular_file(path, ec))
        throw DataFileError(path, 0, "scene data file is missing");
    return Load("scene/" + std::string(name));
}

DataFile DataFile::Parse(std::string_view text, std::string name) {
    try {
        // The name is copied, not moved: the order in which arguments are evaluated is not fixed,
        // and the handler below still needs it.
        return DataFile(toml::parse(text, name), name);
    } catch (const toml::parse_error& e) {
        throw DataFileError(name, e.source().begin.line, std::string(e.description()));
    }
}

void DataFile::Fail(const toml::node& at, const std::string& reason) const {
    Fail(at.source().begin.line, reason);
}
void DataFile::Fail(uint32_t line, const std::string& reason) const {
    throw DataFileError(name_, line, reason);
}
void DataFile::Fail(const toml::node* at, const std::string& reason) const {
    Fail(at ? at->source().begin.line : 0u, reason);
}

const toml::table& DataFile::RequireTable(std::string_view path) const {
    const toml::node* node = table_.at_path(path).node();
    // There is no node to take a line from, so the fault is for the whole file. The 0u matters: a
    // plain 0 would fit the line and the pointer overload equally well.
    if (!node) Fail(0u, "missing table [" + std::string(path) + "]");
    if (!node->is_table()) Fail(*node, std::string(path) + " must be a table");
    return *node->as_table();
}

const toml::node& DataFile::Require(const toml::table& in, std::string_view key) const {
    const toml::node* node = in.get(key);
    // The key has no line of its own, so the enclosing table's line is given.
    if (!node) Fail(in, "missing key " + std::string(key));
    return *node;
}

int64_t DataFile::RequireInt(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    // value_exact does not convert, so 3.0 is refused here. Fail never returns, hence no return
    // after it.
    if (auto v = node.value_exact<int64_t>()) return *v;
    Fail(node, std::string(key) + " must be an integer");
}

double DataFile::RequireNumber(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    // Whole numbers are accepted as well, so 3 is read as 3.0.
    if (node.is_number()) return *node.value<double>();
    Fail(node, std::string(key) + " must be a number");
}

std::string DataFile::RequireString(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    // An empty text passes here, unlike in Text.
    if (auto v = node.value_exact<std::string>()) return *v;
    Fail(node, std::string(key) + " must be a text");
}

bool DataFile::RequireBool(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    if (auto v = node.value_exact<bool>()) return *v;
    Fail(node, std::string(key) + " must be true or false");
}

const toml::array& DataFile::RequireArray(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    if (auto* a = node.as_array()) return *a;
    Fail(node, std::string(key) + " must be an array");
}

const toml::node& DataFile::Need(const toml::table& t, const char* key) const {
    const toml::node* n = t.get(key);
    if (!n) Fail(&t, std::string("\"") + key + "\" is missing");
    return *n;
}

namespace {

std::string Outside(const char* key, const std::string& value, const std::string& min,
                    const std::string& max) {
    return std::string("\"") + key + "\" = " + value + " is outside " + min + " .. " + max;
}

}  // namespace

// Both limits are allowed values: with 0 .. 10, 10 passes and 11 fails. The limits must themselves
// fit in int32_t, because the cast does not check.
int32_t DataFile::Int(const toml::table& t, const char* key, int64_t min, int64_t max) const {
    const toml::node& n = Need(t, key);
    auto v = n.value_exact<int64_t>();
    if (!v) Fail(&n, std::string("\"") + key + "\" must be a whole number");
    if (*v < min || *v > max)
        Fail(&n, Outside(key, std::to_string(*v), std::to_string(min), std::to_string(max)));
    return static_cast<int32_t>(*v);
}

double DataFile::Number(const toml::table& t, const char* key, double min, double max) const {
    const toml::node& n = Need(t, key);
    auto v = n.value<double>();
    if (!v || !(n.is_floating_point() || n.is_integer()))
        Fail(&n, std::string("\"") + key + "\" must be a number");
    // Written as a negated "inside" test so that nan, which TOML allows and which fails every
    // comparison, is refused too.
    if (!(*v >= min && *v <= max))
        Fail(&n, Outside(key, std::to_string(*v), std::to_string(min), std::to_string(max)));
    return *v;
}

std::string DataFile::Text(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    auto v = n.value_exact<std::string>();
    if (!v || v->empty()) Fail(&n, std::string("\"") + key + "\" must be a non-empty text");
    return *v;
}

std::string DataFile::Digits(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    auto v = n.value_exact<std::string>();
    // At most 799 characters. Signs, points and spaces are refused, while leading zeros pass:
    // "007" is returned as it stands.
    bool ok = v && !v->empty() && v->size() < 800;
    if (ok)
        for (char c : *v) ok = ok && c >= '0' && c <= '9';
    if (!ok) Fail(&n, std::string("\"") + key + "\" must be a text of decimal digits, such as \"120\"");
    return *v;
}

const toml::table& DataFile::Table(const toml::table& t, const char* key) const {
    const toml::node& n = Need(t, key);
    if (!n.is_table()) Fail(&n, std::string("\"") + key + "\" must be a table");
    return *n.as_table();
}

// A missing key fails even when minCount is 0, because Need runs first. The returned reference
// points into the parsed table, so it must not outlive it.
const toml::array& DataFile::Tables(const toml::table& t, const char* key, size_t minCount) const {
    const toml::node& n = Need(t, key);
    const toml::array* a = n.as_array();
    if (!a || !a->is_array_of_tables())
        Fail(&n, std::string("\"") + key + "\" must be a list of tables ([[" + key + "]])");
    if (a->size() < minCount)
        Fail(&n, std::string("\"") + key + "\" needs at least " + std::to_string(minCount) +
                     " entries, has " + std::to_string(a->size()));
    return *a;
}

}  // namespace grovanta::platform
