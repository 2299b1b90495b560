#pragma once

// The preferences file as another program sees it: statements run and rows
// read on a connection of the test's own, and a write lock held from outside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace grovanta {

// Runs sql on a connection of the test's own, as another program would.
inline void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

// The first row a query with the key as its ?1 gives, read-only, its columns
// joined by spaces (a NULL column as nothing); none when there is no row.
inline std::optional<std::string> FileRowOf(const std::string& path, const char* query,
                                            const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, query, -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> row;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        row.emplace();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            if (c > 0) *row += ' ';
            if (text) *row += reinterpret_cast<const char*>(text);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

// A key's value as another program reading the file sees it; "<none>" when missing.
inline std::string FileValue(const std::string& path, const std::string& key) {
    return FileRowOf(path, "SELECT value FROM prefs WHERE key = ?1", key).value_or("<none>");
}

// A second connection that holds the write lock until it is destroyed or released.
class WriteLockHolder {
  public:
    explicit WriteLockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        EXPECT_TRUE(held_) << path;
    }
    ~WriteLockHolder() { Release(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool Held() const { return held_; }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace grovanta
