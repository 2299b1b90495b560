#include "platform/SqlitePreferenceFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Value.h"

namespace grovanta::platform {
namespace {

// "GROV": marks a file as ours, so one picked by mistake is recognised.
constexpr int32_t kApplicationId = 0x47524F56;

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// The outcome of a read that SQLite refused: damage if the file is not a
// database or is corrupt, anything else means it could not be read now.
FileCheck Refused(sqlite3* db, int rc, std::string& reason) {
    reason = sqlite3_errmsg(db);
    int primary = rc & 0xFF;
    // The store lets SQLite take many times what a sound file needs: a file
    // that takes more claims rows no game wrote.
    if (primary == SQLITE_NOMEM) {
        reason = "it claims more memory than a preferences file needs (" + reason + ")";
        return FileCheck::Damaged;
    }
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? FileCheck::Damaged : FileCheck::Unusable;
}

// Runs sql and collects the first column of every row as text.
FileCheck Query(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& reason,
                int columns = 1) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return Refused(db, rc, reason);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(raw, c);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (rc != SQLITE_DONE) return Refused(db, rc, reason);
    return FileCheck::Ready;
}

FileCheck CheckApplication(sqlite3* db, std::string& reason) {
    std::vector<std::string> rows;
    if (FileCheck result = Query(db, "PRAGMA application_id", rows, reason); result != FileCheck::Ready) {
        return result;
    }
    long id = rows.empty() ? 0 : std::strtol(rows[0].c_str(), nullptr, 10);
    if (id != 0 && id != kApplicationId) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(id) & 0xFFFFFFFFul);
        reason = std::string("it belongs to another program (application id 0x") + hex + ")";
        return FileCheck::Foreign;
    }
    return FileCheck::Ready;
}

FileCheck CheckIntegrity(sqlite3* db, std::string& reason) {
    std::vector<std::string> rows;
    // The full check, not the quick one: a key index that disagrees with its
    // table passes the quick check, and every read, move and delete of the
    // store then goes by the index to rows that are not there.
    if (FileCheck result = Query(db, "PRAGMA integrity_check(3)", rows, reason); result != FileCheck::Ready) {
        return result;
    }
    if (rows.size() == 1 && rows[0] == "ok") return FileCheck::Ready;
    // The report comes as lines under a "*** in database main ***" heading;
    // the reason has to fit on one line.
    reason = "integrity check failed";
    for (const std::string& row : rows) {
        size_t start = 0;
        while (start < row.size()) {
            size_t end = std::min(row.find('\n', start), row.size());
            std::string part = row.substr(start, end - start);
            if (!part.empty() && part.rfind("***", 0) != 0) reason += "; " + part;
            start = end + 1;
        }
    }
    return FileCheck::Damaged;
}

// Nothing but the one table may be in the file: a foreign trigger or view
// would otherwise run with every write the game makes.
FileCheck CheckSchema(sqlite3* db, bool& hasTable, std::string& reason) {
    std::vector<std::string> rows;
    FileCheck result =
        Query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rows,
              reason, 2);
    if (result != FileCheck::Ready) return result;
    hasTable = false;
    for (size_t i = 0; i + 1 < rows.size(); i += 2) {
        if (rows[i] == "table" && rows[i + 1] == "prefs") {
            hasTable = true;
        } else {
            reason = "it holds a " + rows[i] + " '" + rows[i + 1] + "' that Grovanta never makes";
            return FileCheck::Foreign;
        }
    }
    if (!hasTable) return FileCheck::Ready;

    rows.clear();
    result = Query(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rows, reason, 2);
    if (result != FileCheck::Ready) return result;
    const std::vector<std::string> expected = {"key", "1", "type", "0", "value", "0"};
    if (rows == expected) return FileCheck::Ready;
    reason = "table 'prefs' has columns (";
    for (size_t i = 0; i + 1 < rows.size(); i += 2) {
        if (i > 0) reason += ", ";
        reason += rows[i] + (rows[i + 1] != "0" ? " key" : "");
    }
    reason += ") instead of (key primary key, type, value)";
    return FileCheck::Damaged;
}

// The one table and the mark that the file is ours.
std::string TableSql() {
    return "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
           " WITHOUT ROWID;"
           "PRAGMA application_id=" +
           std::to_string(kApplicationId) + ";";
}

FileCheck SetUp(sqlite3* db, bool hasTable, bool fullSync, std::string& reason) {
    std::vector<std::string> mode;
    if (FileCheck result = Query(db, "PRAGMA journal_mode=WAL", mode, reason); result != FileCheck::Ready) {
        return result;
    }
    // Some file systems cannot share the WAL index; the rollback journal is
    // slower but just as safe, so carry on and leave a note.
    if (mode.empty() || mode[0] != "wal") {
        LogLine("preferences: WAL journal not available, using '" + (mode.empty() ? "?" : mode[0]) + "'");
    }
    char* message = nullptr;
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        reason = message ? message : "unknown error";
        sqlite3_free(message);
        return false;
    };
    if (!exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) return FileCheck::Unusable;
    // Writes never wait: one game per data folder, and a foreign program
    // holding the file only delays a write until the next one.
    sqlite3_busy_timeout(db, 0);
    if (hasTable) return FileCheck::Ready;
    std::string create = "BEGIN IMMEDIATE;" + TableSql() + "COMMIT;";
    if (!exec(create.c_str())) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return FileCheck::Unusable;
    }
    return FileCheck::Ready;
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

// What a value holds, for a log line: `text "seven"`, `an integer 5000000000`,
// `a blob of 3 bytes`. A long text is cut: the copy keeps all of it.
std::string HeldText(int storage, const std::string& bytes) {
    constexpr size_t kShown = 60;
    switch (storage) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return std::string(StorageName(storage)) + " " + bytes;
        case SQLITE_TEXT:
            return bytes.size() <= kShown ? "text \"" + bytes + "\""
                                          : "text \"" + bytes.substr(0, kShown) + "...\" (" +
                                                std::to_string(bytes.size()) + " bytes)";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(bytes.size()) + " bytes";
        default:
            return "null";
    }
}

// The value's bytes as the row holds them, read by its own storage class so
// that SQLite converts nothing.
std::string RawBytes(sqlite3_stmt* row, int column, int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(row, column));
        case SQLITE_FLOAT:
            return FormatDouble(sqlite3_column_double(row, column));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* data = storage == SQLITE_TEXT
                                   ? static_cast<const void*>(sqlite3_column_text(row, column))
                                   : sqlite3_column_blob(row, column);
            const int size = sqlite3_column_bytes(row, column);
            return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
        }
        default:
            return "";
    }
}

std::optional<int32_t> IntOf(int storage, sqlite3_stmt* row, const std::string& bytes) {
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(value);
    } else if (storage == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && value == std::floor(value) &&
            value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(value);
    } else if (storage == SQLITE_TEXT) {
        int32_t value = 0;
        if (ParseInt(bytes, value)) return value;
    }
    return std::nullopt;
}

// A float holding the value exactly; nothing for one it would round.
std::optional<float> FloatOf(int storage, sqlite3_stmt* row, const std::string& bytes) {
    double exact = 0;
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        const float f = static_cast<float>(value);
        // Within int64's range both ways, so the cast back is defined.
        if (std::fabs(static_cast<double>(f)) < 9.2e18 && static_cast<sqlite3_int64>(f) == value) return f;
        return std::nullopt;
    }
    if (storage != SQLITE_TEXT || !ParseDouble(bytes, exact)) return std::nullopt;
    if (!std::isfinite(exact) || std::fabs(exact) > std::numeric_limits<float>::max()) return std::nullopt;
    const float f = static_cast<float>(exact);
    if (static_cast<double>(f) != exact) return std::nullopt;
    return f;
}

enum class Outcome { Read, Unread, Damaged };

// Reads one row's value as its type requires, converting a value of another
// storage class where nothing is lost; otherwise explains why it cannot.
Outcome ReadValue(sqlite3_stmt* row, std::optional<PreferenceValue>& value, UnreadRow& raw) {
    raw.type = sqlite3_column_int(row, 1);
    raw.storage = sqlite3_column_type(row, 2);
    raw.bytes = RawBytes(row, 2, raw.storage);
    const int storage = raw.storage;
    auto holds = [&] { return " but holds " + HeldText(storage, raw.bytes); };
    switch (static_cast<PreferenceType>(raw.type)) {
        case PreferenceType::Int:
            if (auto i = IntOf(storage, row, raw.bytes)) {
                value = PreferenceValue(*i);
                return Outcome::Read;
            }
            raw.problem = "is an int" + holds();
            return Outcome::Unread;
        case PreferenceType::Float:
            // NULL is how a NaN was written.
            if (storage == SQLITE_NULL) {
                value = PreferenceValue(std::numeric_limits<float>::quiet_NaN());
                return Outcome::Read;
            }
            if (storage == SQLITE_FLOAT) {
                value = PreferenceValue(static_cast<float>(sqlite3_column_double(row, 2)));
                return Outcome::Read;
            }
            if (auto f = FloatOf(storage, row, raw.bytes)) {
                value = PreferenceValue(*f);
                return Outcome::Read;
            }
            raw.problem = "is a float" + holds();
            return Outcome::Unread;
        case PreferenceType::String:
            // A number's digits are its text; nothing in a NULL or a blob is.
            if (storage == SQLITE_TEXT || storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
                value = PreferenceValue(raw.bytes);
                return Outcome::Read;
            }
            raw.problem = "is a string" + holds();
            return Outcome::Damaged;
    }
    raw.problem =
        "has unknown type " + std::to_string(raw.type) + " and holds " + HeldText(storage, raw.bytes);
    return Outcome::Unread;
}

}  // namespace

namespace {

bool Missing(const std::string& path) {
    struct stat st = {};
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

void RemoveMaking(const std::string& temp) {
    for (const char* end : {"", "-journal", "-wal", "-shm"}) ::unlink((temp + end).c_str());
}

bool Flush(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        reason = "cannot flush " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

bool MakeNewPreferenceFile(const std::string& path, std::string& reason) {
    // Only for a plain file, and where nothing of a store is: a journal or
    // WAL left without its file is not ours to pass over.
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return false;
    for (const char* end : {"", "-journal", "-wal", "-shm"})
        if (!Missing(path + end)) return false;
    const std::string temp = path + ".new";
    RemoveMaking(temp);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    // No journal and no flush while it is made: until it is moved into place
    // nothing reads it, and a cut leaves only this file, made again next time.
    const std::string sql =
        "PRAGMA journal_mode=OFF;PRAGMA synchronous=OFF;" + TableSql() + "PRAGMA journal_mode=WAL;";
    char* message = nullptr;
    if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        reason = message ? message : "unknown error";
        sqlite3_free(message);
        db.reset();
        RemoveMaking(temp);
        return false;
    }
    db.reset();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!Flush(temp, reason) || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (reason.empty()) reason = std::string("cannot move it into place: ") + std::strerror(errno);
        RemoveMaking(temp);
        return false;
    }
    // The move itself survives a power cut once the folder is on the disk.
    Flush(folder.empty() ? "." : folder, reason);
    return true;
}

FileCheck CheckFile(sqlite3* db, bool& hasTable, std::string& reason) {
    // The order matters: nothing is read as the game's until the file has
    // proved to be a sound database that is ours or empty.
    FileCheck result = CheckApplication(db, reason);
    if (result == FileCheck::Ready) result = CheckIntegrity(db, reason);
    hasTable = false;
    if (result == FileCheck::Ready) result = CheckSchema(db, hasTable, reason);
    if (result == FileCheck::Ready && sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        result = FileCheck::Unusable;
    }
    return result;
}

FileCheck SetUpFile(sqlite3* db, bool hasTable, bool fullSync, std::string& reason) {
    return SetUp(db, hasTable, fullSync, reason);
}

bool LoadRows(sqlite3* db, std::string& error,
              const std::function<void(std::string key, PreferenceValue value)>& row,
              const std::function<void(UnreadRow unread)>& unread) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement statement(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // Every writer of the game binds its keys as text: a key of another
        // kind is found, moved and deleted by no text, so it is damage.
        if (const int keyStorage = sqlite3_column_type(raw, 0); keyStorage != SQLITE_TEXT) {
            error = keyStorage == SQLITE_BLOB ? "a key is stored as a blob of " +
                                                    std::to_string(sqlite3_column_bytes(raw, 0)) + " bytes"
                                              : std::string("a key is stored as ") + StorageName(keyStorage);
            return false;
        }
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        std::optional<PreferenceValue> value;
        UnreadRow held;
        switch (ReadValue(raw, value, held)) {
            case Outcome::Read:
                row(std::move(key), std::move(*value));
                break;
            case Outcome::Unread:
                held.key = std::move(key);
                unread(std::move(held));
                break;
            case Outcome::Damaged:
                error = "key '" + key + "' " + held.problem;
                return false;
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

}  // namespace grovanta::platform
