// libFuzzer target for the preferences file: any bytes found as
// prefs.sqlite3 are opened or refused, never by a crash or a hang. A refused
// file names itself and is left byte for byte as it was; a file opened is a
// database (or nothing at all, a new game), takes a write, and opens again
// with that write and every key it held.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"

using grovanta::fuzz::Require;
using grovanta::platform::SqlitePreferenceStore;

namespace {

// A folder of this process's own, so that runs side by side never share a
// file; kept past the static objects' end, so the exit can remove it.
const std::string& Folder() {
    static const std::string* folder = [] {
        // In memory where the system has it: a busy disk's sync is no hang of the store's.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "grovanta-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return new std::string(pattern);
    }();
    return *folder;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The keys of the prefs table as SQLite itself reads them.
std::vector<std::string> KeysInFile(const std::string& path) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                keys.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return keys;
}

// Whether a file beside the store holds exactly bytes.
bool KeptAside(std::string_view bytes) {
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm") continue;
        if (entry.is_regular_file() && ReadFile(entry.path().string()) == bytes) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    grovanta::platform::Log::SetQuiet(true);
    Folder();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/prefs.sqlite3";
    // The last input's file, its journals and anything it kept aside go first.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove(entry.path());
    const std::string_view bytes = grovanta::fuzz::Text(data, size);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error, SqlitePreferenceStore::Sync::Normal);
    if (!store) {
        Require(!error.empty() && error.find(path) != std::string::npos, "a refused file is named");
        Require(ReadFile(path) == bytes, "a refused file is left as it was");
        return 0;
    }
    // A file that is no database opens only as a new game with the file kept
    // aside as it was; SQLite itself takes one of zero or one byte for an
    // empty database, and there is nothing in it to lose.
    if (bytes.substr(0, 16) != std::string_view("SQLite format 3\0", 16))
        Require(bytes.size() <= 1 || KeptAside(bytes), "only a database opens, or the file is kept aside");
    store->SetInt("fuzz.written", 12345);
    Require(!store->HasUnsavedChanges(), "an opened file takes a write");
    store.reset();
    Require(!std::filesystem::exists(path + "-wal"), "a closed store leaves no journal");
    const std::vector<std::string> keys = KeysInFile(path);
    auto again = SqlitePreferenceStore::Open(path, error, SqlitePreferenceStore::Sync::Normal);
    Require(again != nullptr, "a file opened once opens again");
    Require(again->GetInt("fuzz.written", 0) == 12345, "with the write");
    for (const std::string& key : keys) Require(again->HasKey(key), "and every key it holds");
    return 0;
}
