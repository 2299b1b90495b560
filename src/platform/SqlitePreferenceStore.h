#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace grovanta::platform {

// The real preferences store: one SQLite file with one table of key, type and
// value, in WAL mode. Reads never touch the file; they come from a copy loaded
// at open and changed by each write at once. The file is written when a
// write's transaction commits: a write outside any transaction commits on its
// own, the writes of a transaction in one BEGIN ... COMMIT when the outermost
// one ends, so a crash or kill keeps all of them or none. An action's commit
// is on the disk when it returns (synchronous=FULL for it), and survives a
// power cut too; a light one waits for the next durable point, which syncs
// the journal once for everything since.
//
// A commit the file refuses (disk full, a foreign program holding a write
// lock) is rolled back in the file as a whole, logged once per key, kept in
// memory so the running game stays consistent, and written again with the
// next commit that succeeds, or by SaveUnsaved(). Writing a value the key
// already holds costs nothing.
//
// A row whose value contradicts its own type column reads as its type where
// nothing is lost (an int column holding the text "42"); any other is logged
// at the open naming its key, moved row for row (type and value as they
// are) to its first free "<key>.unread" copy with the first commit, and the
// game goes on without it. Such a copy reads as the text of its value.
class SqlitePreferenceStore : public PreferenceStore {
  public:
    // How hard a commit waits for the disk. Actions (the game's): an
    // action's commit is on the disk when it returns, a light one (a frame's
    // income and timers) is in the operating system's hands until the next
    // durable point. Full: every commit is on the disk when it returns.
    // Normal: none waits (a crash or kill keeps them, a power cut may lose
    // the last ones).
    enum class Sync { Actions, Full, Normal };

    // Opens or creates the file at path; its folder must exist. Returns null
    // and a reason naming the file when it cannot be opened, is read-only, is
    // damaged or belongs to something else. Such a file is left as it was:
    // the player's progress is in it, so it is never deleted or replaced.
    // A file that is there but holds no game (zero bytes, or no table) is
    // logged and renamed beside it ("prefs.sqlite3.empty", ".empty2", ...),
    // and a new one made in its place: KeptAside() names where it went.
    // What becomes of the write-ahead log when the store closes. Removed: it
    // is folded into the file and deleted, as SQLite does. Kept (the game's
    // own store): it is folded in and started over, so it holds nothing to
    // recover, but keeps its size on the disk, and the next launch's first
    // commits overwrite it instead of growing a new one (about a fifth less
    // each on this machine's disk).
    enum class Journal { Removed, Kept };

    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error,
                                                       Sync sync = Sync::Actions,
                                                       Journal journal = Journal::Removed);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<std::pair<std::string, std::string>> Describe(const std::string& key) override;
    const std::string* PeekString(const std::string& key) override;
    const PreferenceCache& Values() const override { return cache_; }
    const PreferenceEntry* FindEntry(const std::string& key) override { return cache_.FindEntry(key); }
    uint64_t Layout() const override { return cache_.Layout(); }

    const std::string& Path() const { return path_; }
    // Where the file found at the open went when it held no game; empty when it did.
    const std::string& KeptAside() const { return keptAside_; }
    // True while some write has not reached the file yet: one refused, or
    // one of a transaction still open.
    bool HasUnsavedChanges() const { return clearPending_ || !pending_.empty() || !moves_.empty(); }
    // Writes every change not in the file yet, in one transaction. Refused
    // while a transaction is open: its end writes them.
    bool SaveUnsaved() { return Save(true); }
    bool RetryRefused() override { return !InTransaction() && Save(true); }
    // What the file said when it last refused a write; empty once all is saved.
    const std::string& LastWriteError() const { return lastWriteError_; }

    // For the kill soak: the process raises SIGKILL on itself just before the
    // store's count-th row write (an insert, update or delete inside a
    // transaction, counted from the open) or just after its count-th
    // successful commit, as the system would kill an app at that moment.
    enum class KillPoint { BeforeWrite, AfterCommit };
    void KillAt(KillPoint point, int64_t count);
    // Reads a kill point written as "write:N" or "commit:N" (N from 1); false for anything else.
    static bool ParseKillPoint(const std::string& text, KillPoint& point, int64_t& count);

  protected:
    void BeginGroup() override;
    void CommitGroup(bool durable) override;
    void SyncCommitted() override;
    void AbandonGroup() override;

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferenceStore(Database db, std::string path, Sync sync);
    bool Save(bool durable);
    // At closing, with the log kept: folds it into the file and starts it over.
    void StartJournalOver();
    // Sets the file's sync level for the next commit, when it differs.
    bool SetFullSync(bool full);
    bool Prepare(std::string& error);
    bool Load(std::string& error);
    // Plans the move of each unreadable row to a copy of its own and logs it.
    void KeepAside(std::vector<UnreadRow> rows);
    bool MoveRows();

    void Store(const std::string& key, PreferenceValue value);
    // Marks key as changed and commits it when no transaction is open.
    void Changed(const std::string& key);
    bool WriteRow(const std::string& key, const PreferenceValue& value);
    bool DeleteRow(const std::string& key);
    bool Run(const Statement& statement);
    void LogRefused();
    // Counts one row write, and kills the process at the kill point's.
    void CountRowWrite();

    // Declared first so that it is closed after every statement is finalized.
    Database db_;
    std::string path_;
    Statement upsert_, deleteOne_, deleteAll_, copyRow_, begin_, commit_, rollback_;
    Sync sync_;
    bool keepJournal_ = false;
    // The level the file is set to now.
    bool fullSync_;
    PreferenceCache cache_;
    // Keys whose file row differs from the memory copy; with clearPending_
    // the file also still holds rows deleted since.
    std::set<std::string> pending_;
    bool clearPending_ = false;
    // Unreadable rows still to be moved in the file to their copy; the copy
    // is made unless the file holds the same row there already.
    struct Move {
        std::string from, to;
        bool copy;
    };
    std::vector<Move> moves_;
    // Something was written since the last commit.
    bool dirty_ = false;
    // pending_ and clearPending_ when the open transaction began, for an abandoned one.
    std::set<std::string> pendingBefore_;
    bool clearBefore_ = false;
    // Keys (and a delete-all) whose refusal is logged already.
    std::set<std::string> reported_;
    bool clearReported_ = false;
    std::string lastWriteError_;
    // The kill point: a count of 0 is none. The row writes and commits since the open.
    KillPoint killPoint_ = KillPoint::BeforeWrite;
    int64_t killCount_ = 0;
    int64_t rowWrites_ = 0, commits_ = 0;
    std::string keptAside_;
};

}  // namespace grovanta::platform
