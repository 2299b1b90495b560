#include "platform/SqlitePreferenceStore.h"

#include <signal.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/Log.h"
#include "platform/SqlitePreferenceFile.h"
#include "platform/UnreadValues.h"

namespace grovanta::platform {

namespace {

// Sixteen megabytes: thousands of times what any value of the game holds.
constexpr int kLongestValue = 16 * 1024 * 1024;
// What SQLite may take in all: the store and the leaderboards use a few
// megabytes, page caches included.
constexpr sqlite3_int64 kSqliteHeap = 32 * 1024 * 1024;

}  // namespace

// This close accepts null and puts off the real close while statements are still alive.
void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

// Renames a file that held no game, with its journal files, to the first free
// "<path>.empty", "<path>.empty2", ...; that name, or "" with a reason.
std::string MoveAside(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    constexpr int kNames = 99;
    for (int n = 1; n <= kNames; ++n) {
        const std::string to = path + ".empty" + (n > 1 ? std::to_string(n) : "");
        std::error_code ec;
        if (fs::exists(to, ec) || fs::exists(to + "-wal", ec)) continue;
        fs::rename(path, to, ec);
        if (ec) {
            reason = ec.message();
            return "";
        }
        for (const char* journal : {"-wal", "-shm"}) {
            if (fs::exists(path + journal, ec)) fs::rename(path + journal, to + journal, ec);
        }
        return to;
    }
    reason = "every name from '" + path + ".empty' to '.empty" + std::to_string(kNames) + "' is taken";
    return "";
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string& error, Sync sync,
                                                                   Journal journal) {
    // Opening creates the file, so whether there was one is asked first: a
    // new game makes its table without a word, a file that has none is a
    // save that was lost and is said so.
    std::error_code missing;
    const bool existed = std::filesystem::exists(path, missing);
    const bool zeroBytes = existed && std::filesystem::file_size(path, missing) == 0 && !missing;
    // A new store is made aside and moved into place; where it cannot be, it
    // is made in place below, and a fault that stops that too is said there.
    std::string aside;
    MakeNewPreferenceFile(path, aside);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        error = "cannot open preferences file '" + path +
                "': " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    // A damaged file can claim a row of any size, and the check reads it
    // into memory before it finds the damage: SQLite says "out of memory"
    // instead of taking more than the game could ever need. The longest
    // value the game writes, a late board or a big number, takes a few
    // kilobytes.
    sqlite3_hard_heap_limit64(kSqliteHeap);
    sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, kLongestValue);
    // What SQLite advises for files that may be damaged or made by someone else.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_exec(raw, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    std::string reason;
    auto refused = [&](FileCheck check) {
        switch (check) {
            case FileCheck::Ready:
                return false;
            case FileCheck::Damaged:
                error = "preferences file '" + path + "' is damaged: " + reason;
                break;
            case FileCheck::Foreign:
                error = "'" + path + "' is not a Grovanta preferences file: " + reason;
                break;
            case FileCheck::Unusable:
                error = "cannot open preferences file '" + path + "': " + reason;
                break;
        }
        return true;
    };
    bool hasTable = false;
    if (refused(CheckFile(raw, hasTable, reason))) return nullptr;
    if (existed && !hasTable) {
        db.reset();
        const std::string keptAs = MoveAside(path, reason);
        if (keptAs.empty()) {
            error = "preferences file '" + path + "' holds no saved game and cannot be kept aside: " + reason;
            return nullptr;
        }
        LogLine("preferences: '" + path + "' held no saved game (" + (zeroBytes ? "zero bytes" : "no table") +
                "); it is kept as '" + keptAs + "' and a new game begins");
        auto store = Open(path, error, sync, journal);
        if (store) store->keptAside_ = keptAs;
        return store;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(db), path, sync));
    // The rows are read before the file is set up: one refused on them is left byte for byte.
    if (hasTable && !store->Load(reason)) {
        error = "preferences file '" + path + "' is damaged: " + reason;
        return nullptr;
    }
    if (refused(SetUpFile(raw, hasTable, sync == Sync::Full, reason))) return nullptr;
    if (!store->Prepare(reason)) {
        error = "cannot open preferences file '" + path + "': " + reason;
        return nullptr;
    }
    if (journal == Journal::Kept) {
        int keep = 1;
        store->keepJournal_ = sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &keep) == SQLITE_OK;
    }
    // Unreadable rows go to their copies at once, before anything can replace them.
    if (!store->moves_.empty() && !store->Save(true))
        LogLine("preferences: the copies of unreadable keys wait for the next write that reaches '" + path +
                "': " + store->lastWriteError_);
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(Database db, std::string path, Sync sync)
    : db_(std::move(db)), path_(std::move(path)), sync_(sync), fullSync_(sync == Sync::Full) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (HasUnsavedChanges() && !SaveUnsaved()) {
        LogLine("preferences: changes never reached '" + path_ + "': " + lastWriteError_);
    }
    if (keepJournal_) StartJournalOver();
}

void SqlitePreferenceStore::StartJournalOver() {
    // Everything in the log goes into the file, which is synced; the log then
    // starts over with the next write, here one that rewrites the file's
    // header as it is. SQLite's own fold at closing copies that one page, and
    // the next open finds one frame to read, already in the file, instead of
    // all the log held. Should any step be refused, the log stays as SQLite
    // leaves it, which is just as safe, only slower to open.
    int inLog = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_RESTART, &inLog, &copied) !=
            SQLITE_OK ||
        inLog != copied)
        return;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK) return;
    Statement read(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return;
    const std::string rewrite = "PRAGMA user_version=" + std::to_string(sqlite3_column_int64(raw, 0));
    read.reset();
    sqlite3_exec(db_.get(), rewrite.c_str(), nullptr, nullptr, nullptr);
}

bool SqlitePreferenceStore::Prepare(std::string& error) {
    auto prepare = [&](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_.get());
            return false;
        }
        statement.reset(raw);
        return true;
    };
    return prepare(upsert_,
                   "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(deleteOne_, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(deleteAll_, "DELETE FROM prefs") &&
           // The WHERE keeps SQLite from reading ON CONFLICT as part of a join.
           prepare(copyRow_,
                   "INSERT INTO prefs(key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1 "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK");
}

bool SqlitePreferenceStore::Load(std::string& error) {
    std::vector<UnreadRow> unread;
    const bool loaded = LoadRows(
        db_.get(), error,
        [this](std::string key, PreferenceValue value) { cache_.Put(key, std::move(value)); },
        [&unread](UnreadRow row) { unread.push_back(std::move(row)); });
    if (loaded) KeepAside(std::move(unread));
    return loaded;
}

void SqlitePreferenceStore::KeepAside(std::vector<UnreadRow> rows) {
    // A copy made at an earlier start stays where it is, readable as text.
    std::map<std::string, UnreadRow> copies;
    for (UnreadRow& row : rows) {
        if (!IsUnreadCopyKey(row.key)) continue;
        cache_.Put(row.key, row.bytes);
        copies.emplace(row.key, std::move(row));
    }
    for (UnreadRow& row : rows) {
        if (row.key.empty() || IsUnreadCopyKey(row.key)) continue;
        // The first copy that is free or holds this same row, as the game's own readers choose.
        std::string to;
        bool copy = true;
        for (int n = 1; n <= kUnreadCopies; ++n) {
            to = UnreadCopyKey(row.key, n);
            auto there = copies.find(to);
            if (there != copies.end() && there->second.SameAs(row)) {
                copy = false;
                break;
            }
            if (there == copies.end() && !cache_.Has(to)) break;
        }
        LogLine("key \"" + row.key + "\" " + row.problem + "; the game goes on without it; " +
                (copy ? "a copy is kept under \"" : "its copy is under \"") + to + "\"");
        cache_.Put(to, row.bytes);
        moves_.push_back({row.key, to, copy});
        copies.insert_or_assign(to, std::move(row));
    }
}

bool SqlitePreferenceStore::MoveRows() {
    for (const Move& move : moves_) {
        bool done = true;
        if (move.copy) {
            sqlite3_stmt* statement = copyRow_.get();
            sqlite3_bind_text64(statement, 1, move.from.data(), move.from.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_text64(statement, 2, move.to.data(), move.to.size(), SQLITE_STATIC, SQLITE_UTF8);
            done = Run(copyRow_);
            sqlite3_clear_bindings(statement);
        }
        // The row itself goes only in the same commit as its copy; a key the
        // game wrote since is written again after this.
        if (!done || !DeleteRow(move.from)) return false;
    }
    return true;
}

int32_t SqlitePreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
    const int32_t* value = cache_.Find<int32_t>(key);
    return value ? *value : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    const float* value = cache_.Find<float>(key);
    return value ? *value : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = cache_.Find<std::string>(key);
    return value ? *value : defaultValue;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) { return cache_.Has(key); }

void SqlitePreferenceStore::SetInt(const std::string& key, int32_t value) { Store(key, value); }

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Store(key, value); }

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    // A key missing from the memory copy is missing from the file too, or
    // its deletion is pending already.
    if (!cache_.Has(key)) return;
    NoteChange();
    cache_.Erase(key);
    Changed(key);
}

void SqlitePreferenceStore::DeleteAll() {
    NoteChange();
    cache_.Clear();
    pending_.clear();
    clearPending_ = true;
    dirty_ = true;
    if (!InTransaction()) CommitGroup(true);
}

std::optional<std::pair<std::string, std::string>> SqlitePreferenceStore::Describe(const std::string& key) {
    return cache_.Describe(key);
}

const std::string* SqlitePreferenceStore::PeekString(const std::string& key) {
    return cache_.Find<std::string>(key);
}

void SqlitePreferenceStore::Store(const std::string& key, PreferenceValue value) {
    // Unchanged: the file holds it already, or a pending commit will.
    const PreferenceValue* old = cache_.FindAny(key);
    if (old && SameValue(*old, value)) return;
    NoteChange();
    cache_.Put(key, std::move(value));
    Changed(key);
}

void SqlitePreferenceStore::Changed(const std::string& key) {
    pending_.insert(key);
    dirty_ = true;
    if (!InTransaction()) CommitGroup(true);
}

void SqlitePreferenceStore::BeginGroup() {
    cache_.StartJournal();
    // pending_ may already hold keys refused by earlier commits, and abandoning must keep those.
    // With "a" pending, a transaction that writes "b" and is abandoned leaves just "a".
    pendingBefore_ = pending_;
    clearBefore_ = clearPending_;
}

void SqlitePreferenceStore::CommitGroup(bool durable) {
    cache_.DropJournal();
    pendingBefore_.clear();
    // Refused changes wait for the next commit that writes something, not
    // for every frame: a full disk would otherwise be tried sixty times a second.
    if (!dirty_) {
        if (durable && DurabilityOwed()) SyncCommitted();
        return;
    }
    dirty_ = false;
    if (!Save(durable)) LogRefused();
}

void SqlitePreferenceStore::SyncCommitted() {
    if (sync_ != Sync::Actions) return SetOwed(false);
    // One sync of the journal makes every light commit in it durable: it
    // holds them all since the last checkpoint, and a checkpoint syncs the
    // journal before it copies anything out of it.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods) {
        // No journal open (a rollback journal between transactions): the file itself holds every commit.
        if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
            !file->pMethods)
            return;
    }
    if (file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK) {
        SetOwed(false);
    } else {
        LogLine("preferences: could not sync '" + path_ + "'; the next action tries again");
    }
}

bool SqlitePreferenceStore::SetFullSync(bool full) {
    if (full == fullSync_) return true;
    // Not a kept statement: SQLite sets the sync level while it prepares the pragma, not when it runs it.
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                     nullptr, &message) != SQLITE_OK) {
        lastWriteError_ = message ? message : "cannot set the sync level";
        sqlite3_free(message);
        return false;
    }
    fullSync_ = full;
    return true;
}

void SqlitePreferenceStore::AbandonGroup() {
    // No SQL is needed here: an open transaction's changes exist only in memory until CommitGroup.
    cache_.RollBack();
    NoteChange();
    pending_ = std::move(pendingBefore_);
    pendingBefore_.clear();
    clearPending_ = clearBefore_;
    dirty_ = false;
}

bool SqlitePreferenceStore::Save(bool durable) {
    if (!HasUnsavedChanges()) {
        SetRefused(false);
        if (durable && DurabilityOwed()) SyncCommitted();
        return true;
    }
    if (InTransaction()) return false;
    // A durable commit syncs the journal, and with it every light commit before it.
    const bool full = sync_ == Sync::Full || (sync_ == Sync::Actions && durable);
    bool saved = SetFullSync(full) && Run(begin_);
    if (saved && clearPending_) {
        CountRowWrite();
        saved = Run(deleteAll_);
        for (const auto& [key, value] : cache_.All()) {
            if (!saved) break;
            saved = WriteRow(key, value);
        }
    } else if (saved) {
        saved = MoveRows();
        for (const std::string& key : pending_) {
            if (!saved) break;
            const PreferenceValue* value = cache_.FindAny(key);
            saved = value ? WriteRow(key, *value) : DeleteRow(key);
        }
    }
    if (saved) saved = Run(commit_);
    if (saved && ++commits_ == killCount_ && killPoint_ == KillPoint::AfterCommit) raise(SIGKILL);
    if (!saved) {
        // Some errors roll the transaction back by themselves; either way
        // none of it is in the file, and all of it is written again later.
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        SetRefused(true);
        return false;
    }
    pending_.clear();
    moves_.clear();
    clearPending_ = false;
    lastWriteError_.clear();
    SetRefused(false);
    SetOwed(sync_ == Sync::Actions && !full);
    if (!reported_.empty() || clearReported_) {
        reported_.clear();
        clearReported_ = false;
        LogLine("preferences: all changes are saved in '" + path_ + "' again");
    }
    return true;
}

bool SqlitePreferenceStore::WriteRow(const std::string& key, const PreferenceValue& value) {
    CountRowWrite();
    sqlite3_stmt* statement = upsert_.get();
    // The bound texts are only read during the step below, so SQLite need not copy them.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(statement, 2, static_cast<int>(TypeOf(value)));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite has no NaN and would store NULL anyway; say so explicitly.
        if (std::isnan(*f)) {
            sqlite3_bind_null(statement, 3);
        } else {
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        }
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    bool done = Run(upsert_);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqlitePreferenceStore::DeleteRow(const std::string& key) {
    CountRowWrite();
    sqlite3_bind_text64(deleteOne_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    bool done = Run(deleteOne_);
    sqlite3_clear_bindings(deleteOne_.get());
    return done;
}

bool SqlitePreferenceStore::Run(const Statement& statement) {
    int rc = sqlite3_step(statement.get());
    bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    // Read at once, before another call on the connection can replace the message.
    if (!done) lastWriteError_ = sqlite3_errmsg(db_.get());
    // Reset after success and failure alike, since a statement must be reset before it can be
    // bound again.
    sqlite3_reset(statement.get());
    return done;
}

void SqlitePreferenceStore::KillAt(KillPoint point, int64_t count) {
    killPoint_ = point;
    killCount_ = count;
}

bool SqlitePreferenceStore::ParseKillPoint(const std::string& text, KillPoint& point, int64_t& count) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon), number = text.substr(colon + 1);
    if (kind == "write")
        point = KillPoint::BeforeWrite;
    else if (kind == "commit")
        point = KillPoint::AfterCommit;
    else
        return false;
    if (number.empty() || number.size() > 12 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    count = std::strtoll(number.c_str(), nullptr, 10);
    return count > 0;
}

void SqlitePreferenceStore::CountRowWrite() {
    if (++rowWrites_ == killCount_ && killPoint_ == KillPoint::BeforeWrite) raise(SIGKILL);
}

// Once per key (and once for a delete-all) until it is saved, not once per
// frame that writes it.
void SqlitePreferenceStore::LogRefused() {
    if (clearPending_ && !clearReported_) {
        clearReported_ = true;
        LogLine("preferences: could not delete all keys in '" + path_ + "': " + lastWriteError_);
    }
    for (const std::string& key : pending_) {
        if (!reported_.insert(key).second) continue;
        LogLine("preferences: could not write key '" + key + "' to '" + path_ + "': " + lastWriteError_ +
                " (kept in memory, and written again as soon as the file takes it)");
    }
}

}  // namespace grovanta::platform
