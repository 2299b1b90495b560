#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace grovanta::platform {

// A missing or malformed data file (scene data, text tables). The program
// cannot run a scene it cannot build, so this is thrown and main reports
// "file:line: reason" and exits with status 2.
class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string file, uint32_t line, const std::string& reason);
    const std::string& File() const { return file_; }
    uint32_t Line() const { return line_; }  // 0: the file as a whole

private:
    std::string file_;
    uint32_t line_;
};

// Where the game's data files are, found from the running executable (no
// path of the machine it was built on is compiled in): an installed game's
// <prefix>/bin/grovanta reads <prefix>/share/grovanta, and a program with a
// data/ folder beside it reads that, as build/grovanta reads build/data (the
// configure links it to the checkout's data/). The first of these holding
// the game's data wins; with none, the installed place, so a fault names
// where the data should have been.
const std::string& DataDirectory();
void SetDataDirectory(std::string directory);  // "" puts the folder found back
// The folders looked at for the data, in order, from the executable's folder.
std::vector<std::string> DataDirectoryCandidates(const std::string& executableFolder);
// True when the data folder in use holds the game's data; else false with a
// one-line reason naming where it was looked for.
bool DataDirectoryFound(std::string& error);
// A data file's full path from its name below the data folder ("text/en.toml").
std::string DataPath(std::string_view relative);

// A parsed data file that answers typed look-ups or throws DataFileError
// naming the file and the line of the offending (or enclosing) entry. The one
// reader of the game's data: scene data and text tables alike.
class DataFile {
public:
    // Reads and parses data/<relative>.
    static DataFile Load(std::string_view relative);
    // One file of data/scene/ by its name there ("trees.toml"); a missing file is said as such.
    static DataFile LoadScene(std::string_view name);
    // Parses text as if it were the file `name` (tests).
    static DataFile Parse(std::string_view text, std::string name);

    const toml::table& Table() const { return table_; }
    const std::string& Name() const { return name_; }

    // A sub-table; `path` is dotted ("rows.special").
    const toml::table& RequireTable(std::string_view path) const;
    int64_t RequireInt(const toml::table& in, std::string_view key) const;
    double RequireNumber(const toml::table& in, std::string_view key) const;
    std::string RequireString(const toml::table& in, std::string_view key) const;
    bool RequireBool(const toml::table& in, std::string_view key) const;
    const toml::array& RequireArray(const toml::table& in, std::string_view key) const;

    // The scene data's checked values, each fault naming the key in quotes:
    // whole numbers and numbers within a range, non-empty texts, texts of
    // decimal digits (big numbers are written as text), tables, and arrays of
    // tables ([[key]]) with at least `minCount` entries.
    int32_t Int(const toml::table& t, const char* key, int64_t min, int64_t max) const;
    double Number(const toml::table& t, const char* key, double min, double max) const;
    std::string Text(const toml::table& t, const char* key) const;
    std::string Digits(const toml::table& t, const char* key) const;
    const toml::table& Table(const toml::table& t, const char* key) const;
    const toml::array& Tables(const toml::table& t, const char* key, size_t minCount) const;

    [[noreturn]] void Fail(const toml::node& at, const std::string& reason) const;
    [[noreturn]] void Fail(uint32_t line, const std::string& reason) const;
    // At the line of `at`, or of the file as a whole for none.
    [[noreturn]] void Fail(const toml::node* at, const std::string& reason) const;

private:
    DataFile(toml::table table, std::string name) : table_(std::move(table)), name_(std::move(name)) {}
    const toml::node& Require(const toml::table& in, std::string_view key) const;
    const toml::node& Need(const toml::table& t, const char* key) const;

    toml::table table_;
    std::string name_;
};

}  // namespace grovanta::platform
