#include "platform/DataFile.h"

namespace grovanta::platform {

namespace {

std::string& Directory() {
    static std::string directory = GROVANTA_DATA_DIR;
    return directory;
}

std::string Where(const std::string& file, uint32_t line) {
    return line ? file + ":" + std::to_string(line) : file;
}

}  // namespace

DataFileError::DataFileError(std::string file, uint32_t line, const std::string& reason)
    : std::runtime_error(Where(file, line) + ": " + reason), file_(std::move(file)), line_(line) {}

const std::string& DataDirectory() { return Directory(); }
void SetDataDirectory(std::string directory) { Directory() = std::move(directory); }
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

DataFile DataFile::Parse(std::string_view text, std::string name) {
    try {
        return DataFile(toml::parse(text, name), name);
    } catch (const toml::parse_error& e) {
        throw DataFileError(name, e.source().begin.line, std::string(e.description()));
    }
}

void DataFile::Fail(const toml::node& at, const std::string& reason) const { Fail(at.source().begin.line, reason); }
void DataFile::Fail(uint32_t line, const std::string& reason) const { throw DataFileError(name_, line, reason); }

const toml::table& DataFile::RequireTable(std::string_view path) const {
    const toml::node* node = table_.at_path(path).node();
    if (!node) Fail(0, "missing table [" + std::string(path) + "]");
    if (!node->is_table()) Fail(*node, std::string(path) + " must be a table");
    return *node->as_table();
}

const toml::node& DataFile::Require(const toml::table& in, std::string_view key) const {
    const toml::node* node = in.get(key);
    if (!node) Fail(in, "missing key " + std::string(key));
    return *node;
}

int64_t DataFile::RequireInt(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    if (auto v = node.value_exact<int64_t>()) return *v;
    Fail(node, std::string(key) + " must be an integer");
}

double DataFile::RequireNumber(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
    if (node.is_number()) return *node.value<double>();
    Fail(node, std::string(key) + " must be a number");
}

std::string DataFile::RequireString(const toml::table& in, std::string_view key) const {
    const toml::node& node = Require(in, key);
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

}  // namespace grovanta::platform
