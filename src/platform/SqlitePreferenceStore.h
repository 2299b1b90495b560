#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace grovanta::platform {

// The real preferences store: one SQLite file with one table of key, type and
// value. Every write is its own autocommit upsert in WAL mode with
// synchronous=NORMAL, so a write is on disk when the call returns and a crash
// or kill of the game loses nothing written before it. Reads never touch the
// file; they come from a copy loaded at open and kept in step with each write.
//
// A write the file refuses (disk full, a foreign program holding a write lock)
// is logged once per key, kept in memory so the running game stays
// consistent, and written again with the next write that succeeds, or by
// SaveUnsaved(). Writing a value the key already holds costs nothing.
class SqlitePreferenceStore : public PreferenceStore {
  public:
    // Opens or creates the file at path; its folder must exist. Returns null
    // and a reason naming the file when it cannot be opened, is read-only, is
    // damaged or belongs to something else. Such a file is left as it was:
    // the player's progress is in it, so it is never deleted or replaced.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error);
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

    const std::string& Path() const { return path_; }
    // True while some write has not reached the file yet.
    bool HasUnsavedChanges() const { return clearPending_ || !unsaved_.empty(); }
    // Writes every change the file refused before, in one transaction.
    bool SaveUnsaved();
    // What the file said when it last refused a write; empty once all is saved.
    const std::string& LastWriteError() const { return lastWriteError_; }

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferenceStore(Database db, std::string path);
    bool Prepare(std::string& error);
    bool Load(std::string& error);

    void Store(const std::string& key, PreferenceValue value);
    // Brings the file's row for key in line with the memory copy.
    void Persist(const std::string& key);
    bool WriteRow(const std::string& key, const PreferenceValue& value);
    bool DeleteRow(const std::string& key);
    bool Run(const Statement& statement);
    void LogUnsaved(const std::string& key);

    // Declared first so that it is closed after every statement is finalized.
    Database db_;
    std::string path_;
    Statement upsert_, deleteOne_, deleteAll_, begin_, commit_, rollback_;
    PreferenceCache cache_;
    std::set<std::string> unsaved_;
    bool clearPending_ = false;
    std::string lastWriteError_;
};

}  // namespace grovanta::platform
