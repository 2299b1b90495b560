/*
 * Keeps the best score per board and player in one SQLite table and reads back places and
 * listings. The work goes through a Handle, which owns the connection and two statements that are
 * prepared once and reused. A handle has either an open connection or just the path of a file not
 * made yet, so the methods look at unmade before they touch the database. The first Post or
 * ReplaceAll opens a real handle and swaps it in; until then reads find no scores.
 */
#include "platform/LeaderboardDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>

namespace grovanta::platform {

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Scores are whole numbers of 64 bits; the moment is the device clock's text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " set_at TEXT NOT NULL,"
    " PRIMARY KEY (board, player))";

// A higher score replaces the row's; a lower or equal one leaves it as it was.
constexpr const char* kPost =
    "INSERT INTO scores (board, player, score, set_at) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, set_at = excluded.set_at"
    " WHERE excluded.score > scores.score";

// The place is one more than the number of strictly higher scores, so equal scores share a place:
// with 90, 70, 70 and 50 on a board the places are 1, 2, 2 and 4, and the player count is 4.
constexpr const char* kStanding =
    "SELECT s.score, s.set_at,"
    " (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > s.score) + 1,"
    " (SELECT COUNT(*) FROM scores o WHERE o.board = s.board)"
    " FROM scores s WHERE s.board = ?1 AND s.player = ?2";

// SQLITE_TRANSIENT makes SQLite copy the bytes at once. The kept statements outlive the call that
// binds them, so a pointer into the caller's string would dangle.
void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct LeaderboardDatabase::Handle {
    sqlite3* db = nullptr;
    Statement post;
    Statement standing;
    // A file not made yet: the first post makes it.
    std::string unmade;
    // SQLite refuses to close a connection that still has prepared statements. Members are
    // destroyed after this body runs, so the statements are finalized here first.
    ~Handle() {
        post.reset();
        standing.reset();
        if (db) sqlite3_close(db);
    }
    std::string Reason(const std::string& what) const { return what + ": " + sqlite3_errmsg(db); }
    bool Open(const std::string& path, std::string& error);
};

bool LeaderboardDatabase::Handle::Open(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open normally still leaves a connection that holds the message, and the
        // destructor closes it; db is null when SQLite could not allocate one.
        error = db ? Reason(path) : path + ": out of memory";
        return false;
    }
    // Another program holding the file is a locked board, said at once: the
    // game never waits on it.
    sqlite3_busy_timeout(db, 0);
    // A damaged file or a foreign one shows here, at its first read.
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = Reason(path);
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    // Preparing also checks the table: a scores table made elsewhere with other columns gets past
    // IF NOT EXISTS above and fails here.
    if (sqlite3_prepare_v2(db, kPost, -1, &raw, nullptr) != SQLITE_OK) {
        error = Reason(path);
        return false;
    }
    post.reset(raw);
    if (sqlite3_prepare_v2(db, kStanding, -1, &raw, nullptr) != SQLITE_OK) {
        error = Reason(path);
        return false;
    }
    standing.reset(raw);
    return true;
}

LeaderboardDatabase::LeaderboardDatabase(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
LeaderboardDatabase::~LeaderboardDatabase() = default;

std::unique_ptr<LeaderboardDatabase> LeaderboardDatabase::Open(const std::string& path, std::string& error) {
    auto handle = std::make_unique<Handle>();
    // A game that never posts a score never makes the file, and a first start
    // does not wait for the disk to make one it may never use.
    struct stat st = {};
    // lstat looks at the name itself, so a link whose target is gone counts as present and is
    // opened now. Errors other than ENOENT also go on to the real open, which reports them.
    if (path != ":memory:" && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
        handle->unmade = path;
        return std::unique_ptr<LeaderboardDatabase>(new LeaderboardDatabase(std::move(handle)));
    }
    if (!handle->Open(path, error)) return nullptr;
    return std::unique_ptr<LeaderboardDatabase>(new LeaderboardDatabase(std::move(handle)));
}

bool LeaderboardDatabase::Post(const std::string& board, const std::string& player, int64_t score,
                               const std::string& setAt, std::string& error) {
    if (!handle_->unmade.empty()) {
        // The new handle is opened aside and swapped in on success. After a failure the old one
        // keeps its path, so the next post tries again.
        auto made = std::make_unique<Handle>();
        if (!made->Open(handle_->unmade, error)) return false;
        handle_ = std::move(made);
    }
    sqlite3_stmt* statement = handle_->post.get();
    sqlite3_reset(statement);
    Bind(statement, 1, board);
    Bind(statement, 2, player);
    sqlite3_bind_int64(statement, 3, score);
    Bind(statement, 4, setAt);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // A score that does not beat the kept one also ends in SQLITE_DONE, so true does not mean that
    // the row changed.
    if (rc == SQLITE_DONE) return true;
    error = handle_->Reason("a score for " + board);
    return false;
}

// error is written on failure and not cleared otherwise, so a caller telling a missing score from
// a failed read passes it in empty.
std::optional<LeaderboardDatabase::Standing> LeaderboardDatabase::StandingOf(const std::string& board,
                                                                             const std::string& player,
                                                                             std::string& error) {
    if (!handle_->unmade.empty()) return std::nullopt;  // no file, no score yet
    sqlite3_stmt* statement = handle_->standing.get();
    sqlite3_reset(statement);
    Bind(statement, 1, board);
    Bind(statement, 2, player);
    const int rc = sqlite3_step(statement);
    std::optional<Standing> found;
    if (rc == SQLITE_ROW) {
        Standing s;
        s.score = sqlite3_column_int64(statement, 0);
        const unsigned char* text = sqlite3_column_text(statement, 1);
        s.setAt = text ? reinterpret_cast<const char*>(text) : "";
        s.place = sqlite3_column_int(statement, 2);
        s.players = sqlite3_column_int(statement, 3);
        found = s;
    } else if (rc != SQLITE_DONE) {
        error = handle_->Reason("the standing on " + board);
    }
    // Ends the read, which would otherwise keep its lock on the file. The text was copied above
    // because its pointer dies here.
    sqlite3_reset(statement);
    return found;
}

bool LeaderboardDatabase::Rows(std::vector<LeaderboardRow>& rows, std::string& error) {
    rows.clear();
    if (!handle_->unmade.empty()) return true;  // no file, no score yet
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle_->db,
                           "SELECT board, player, score, set_at FROM scores ORDER BY board, player", -1, &raw,
                           nullptr) != SQLITE_OK) {
        error = handle_->Reason("the scores");
        return false;
    }
    Statement statement(raw);
    auto text = [&](int column) {
        const char* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
        return std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(raw, column)));
    };
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        rows.push_back({text(0), text(1), sqlite3_column_int64(raw, 2), text(3)});
    if (rc == SQLITE_DONE) return true;
    error = handle_->Reason("the scores");
    return false;
}

bool LeaderboardDatabase::ReplaceAll(const std::vector<LeaderboardRow>& rows, std::string& error) {
    // A replacement is asked for: the file is made even for no scores, so it says "none".
    if (!handle_->unmade.empty()) {
        auto made = std::make_unique<Handle>();
        if (!made->Open(handle_->unmade, error)) return false;
        handle_ = std::move(made);
    }
    sqlite3* db = handle_->db;
    auto exec = [&](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock now, so a file locked by another program is refused before
    // anything is deleted.
    if (!exec("BEGIN IMMEDIATE")) {
        error = handle_->Reason("replacing the scores");
        return false;
    }
    bool ok = exec("DELETE FROM scores");
    sqlite3_stmt* raw = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "INSERT INTO scores (board, player, score, set_at) VALUES (?1, ?2, ?3, ?4)",
                            -1, &raw, nullptr) == SQLITE_OK;
    Statement insert(raw);
    for (const LeaderboardRow& row : rows) {
        if (!ok) break;
        sqlite3_reset(raw);
        Bind(raw, 1, row.board);
        Bind(raw, 2, row.player);
        sqlite3_bind_int64(raw, 3, row.score);
        Bind(raw, 4, row.setAt);
        // This is a plain INSERT: two rows with the same board and player break the primary key,
        // and the whole replacement is undone.
        ok = sqlite3_step(raw) == SQLITE_DONE;
    }
    insert.reset();
    ok = ok && exec("COMMIT");
    if (ok) return true;
    // The reason is read before the rollback, whose own result would replace it. Some errors, such
    // as a full disk, can make SQLite roll back by itself; autocommit is then on again and another
    // ROLLBACK would fail.
    error = handle_->Reason("replacing the scores");
    if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
    return false;
}

}  // namespace grovanta::platform
