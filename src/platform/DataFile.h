#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Where the game's data files are: GROVANTA_DATA_DIR, unless set otherwise.
const std::string& DataDirectory();
void SetDataDirectory(std::string directory);
// A data file's full path from its name below the data folder ("text/en.toml").
std::string DataPath(std::string_view relative);

// A parsed data file that answers typed look-ups or throws DataFileError
// naming the file and the line of the offending (or enclosing) entry.
class DataFile {
public:
    // Reads and parses data/<relative>.
    static DataFile Load(std::string_view relative);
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

    [[noreturn]] void Fail(const toml::node& at, const std::string& reason) const;
    [[noreturn]] void Fail(uint32_t line, const std::string& reason) const;

private:
    DataFile(toml::table table, std::string name) : table_(std::move(table)), name_(std::move(name)) {}
    const toml::node& Require(const toml::table& in, std::string_view key) const;

    toml::table table_;
    std::string name_;
};

}  // namespace grovanta::platform
