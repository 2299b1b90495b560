#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempFolder.h"
#include "support/PrefsFile.h"

namespace grovanta::platform {
namespace {

using testing::LongDigits;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Uses EXPECT because googletest's fatal assertions need a function returning void. On failure the
// reason is recorded and the caller gets null.
std::unique_ptr<SqlitePreferenceStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // Must stay above path, whose initializer uses it; members are initialized in the order they
    // are declared.
    TempFolder folder;
    std::string path = folder.File("prefs.sqlite3");
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveAReopen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        // The block closes this store before the file is opened again, so the values below come
        // from the file.
        auto store = OpenOrFail(path);
        store->SetString("Gold", LongDigits());
        // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot
        // be written as an int literal.
        store->SetInt("DiaCount_", -2147483647 - 1);
        store->SetFloat("RedTimer", 0.1f);
        store->SetFloat("Zero", -0.0f);
        store->SetFloat("NotANumber", nan);
        store->SetInt("Deleted", 1);
        store->DeleteKey("Deleted");
        // One key first holds an int, then a string. The later type replaces the earlier one, so
        // after the reopen GetInt falls back to its default of -1.
        store->SetInt("Changed", 1);
        store->SetString("Changed", "now text");
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetString("Gold", ""), LongDigits());
    EXPECT_EQ(store->GetInt("DiaCount_", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("RedTimer", 0), 0.1f);
    // -0.0f == 0.0f is true, so only the bits show that the sign was kept. NaN equals nothing, not
    // even itself, hence isnan on the next line.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("Zero", 1)), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_TRUE(std::isnan(store->GetFloat("NotANumber", 0)));
    EXPECT_FALSE(store->HasKey("Deleted"));
    EXPECT_EQ(store->GetInt("Changed", -1), -1);
    EXPECT_EQ(store->GetString("Changed", ""), "now text");
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllSurvivesAReopen) {
    // Each temporary store is destroyed at the end of its statement, so these three lines are
    // three separate openings of the file.
    OpenOrFail(path)->SetInt("A", 1);
    OpenOrFail(path)->DeleteAll();
    EXPECT_FALSE(OpenOrFail(path)->HasKey("A"));
}

TEST_F(SqlitePreferenceStoreTest, UsesWriteAheadJournal) {
    auto store = OpenOrFail(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The journal mode is recorded in the database file, so a second connection sees what the
    // store chose.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The game's own store keeps its write-ahead log between launches: at its
// size, holding nothing to recover (the file alone has every value), so the
// next launch's commits overwrite it instead of growing a new one.
TEST_F(SqlitePreferenceStoreTest, AKeptJournalHoldsNothingToRecoverAndKeepsItsSize) {
    namespace fs = std::filesystem;
    auto launch = [&](int first, int commits) {
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, error, SqlitePreferenceStore::Sync::Normal,
                                                 SqlitePreferenceStore::Journal::Kept);
        ASSERT_TRUE(store) << error;
        for (int i = first; i < first + commits; ++i)
            store->SetString("Gold", LongDigits() + std::to_string(i));
    };
    launch(0, 300);
    const std::string log = path + "-wal";
    ASSERT_TRUE(fs::exists(log));
    const auto size = fs::file_size(log);
    EXPECT_GT(size, 0u);
    TempFolder alone;
    fs::copy_file(path, alone.File("prefs.sqlite3"));
    EXPECT_EQ(FileValue(alone.File("prefs.sqlite3"), "Gold"), LongDigits() + "299");
    launch(300, 200);
    EXPECT_EQ(fs::file_size(log), size);
    EXPECT_EQ(OpenOrFail(path)->GetString("Gold", ""), LongDigits() + "499");
    // A store that does not keep it folds it in and removes it, as SQLite does.
    EXPECT_FALSE(fs::exists(log));
}

// A new store is made whole beside its place and moved there, so a cut while
// it is made leaves only that file, which the next start makes again.
TEST_F(SqlitePreferenceStoreTest, ANewStoreIsMadeAsideOverWhatACutLeftThere) {
    const std::pair<const char*, const char*> leftovers[] = {
        {"", ""}, {".new", "half a store"}, {".new-journal", "a journal of it"}};
    for (const auto& [end, bytes] : leftovers) {
        SCOPED_TRACE(end);
        std::filesystem::remove(path);
        if (*end) WriteBytes(path + end, bytes);
        {
            auto store = OpenOrFail(path);
            ASSERT_TRUE(store);
            store->SetInt("a", 7);
        }
        for (const char* made : {".new", ".new-journal", ".new-wal", ".new-shm"})
            EXPECT_FALSE(std::filesystem::exists(path + made)) << made;
        EXPECT_EQ(FileValue(path, "a"), "7");
        auto again = OpenOrFail(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("a", 0), 7);
    }
}

TEST_F(SqlitePreferenceStoreTest, MissingFolderFailsNamingTheFile) {
    std::string missing = folder.File("no/such/folder/prefs.sqlite3");
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(missing, error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Each case leaves a file that must be refused and left byte for byte as it was.
struct BadFile {
    // Becomes the last part of the test's name, where googletest accepts letters, digits and
    // underscores, and must differ from the other cases' names.
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* expected;  // in the reason
};
// ctest lists a case by its name, not by the bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class SqlitePreferenceStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqlitePreferenceStoreBadFile, FailsWithAReasonAndLeavesTheFileAlone) {
    TempFolder folder;
    std::string path = folder.File("prefs.sqlite3");
    GetParam().make(path);
    std::string before = ReadBytes(path);
    // An empty file would make the comparison below prove nothing.
    ASSERT_FALSE(before.empty());

    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The reason must fit the case and not just name the path, so a file refused on other grounds
    // fails here.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), before);
}

// Writes 400 values of 860 digits, about 344,000 bytes, so the table spreads over many pages. The
// store closes on return, which leaves the file complete for the caller to change.
void MakeStore(const std::string& path) {
    auto store = OpenOrFail(path);
    for (int i = 0; i < 400; ++i) store->SetString("Key" + std::to_string(i), LongDigits());
}

// Overwrites the middle of a closed store, where the table's pages are.
void CorruptPages(const std::string& path) {
    MakeStore(path);
    std::string bytes = ReadBytes(path);
    // Starts beyond the first 4096 bytes, which include SQLite's file header, so the damage lies
    // in later pages and not in the header. The subtraction is unsigned and needs a file larger
    // than 4096 bytes, which MakeStore provides.
    for (size_t i = 4096 + 100; i < bytes.size() - 4096; i += 7) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

// A key index that no longer agrees with its table (found by fuzzing): the
// quick check passes it, and the store would then move and delete by keys
// its table does not have.
void KeyIndexDisagreesWithItsTable(const std::string& path) {
    RunSql(path,
           "PRAGMA page_size=512; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
           "value);"
           "INSERT INTO prefs VALUES('DiaCount_', 9, 5)");
    std::string bytes = ReadBytes(path);
    const size_t inIndex = bytes.rfind("DiaCount_");
    ASSERT_NE(inIndex, bytes.find("DiaCount_")) << "the key is in the table and in its index";
    bytes[inIndex + 1] = static_cast<char>(0xB9);
    WriteBytes(path, bytes);
}

const BadFile kBadFiles[] = {
    {"Garbage", [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5A') + "not a db"); },
     "damaged"},
    {"TextFile", [](const std::string& p) { WriteBytes(p, "Gold=100\nDia=5\n"); }, "damaged"},
    {"CorruptPages", CorruptPages, "damaged"},
    {"WrongColumns", [](const std::string& p) { RunSql(p, "CREATE TABLE prefs(name TEXT, number INTEGER)"); },
     "columns"},
    {"WrongKey", [](const std::string& p) { RunSql(p, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"); },
     "damaged"},
    // No writer of the game leaves these, and no text can be made of them.
    {"TextKeyHoldingNull",
     [](const std::string& p) {
         MakeStore(p);
         RunSql(p, "INSERT INTO prefs VALUES('Name', 3, NULL)");
     },
     "key 'Name' is a string but holds null"},
    {"TextKeyHoldingABlob",
     [](const std::string& p) {
         MakeStore(p);
         RunSql(p, "INSERT INTO prefs VALUES('Name', 3, x'00ff')");
     },
     "key 'Name' is a string but holds a blob of 2 bytes"},
    // Another program's file in the rollback journal: refused on its rows,
    // it is not switched to the game's journal first (found by fuzzing).
    {"TextKeyHoldingNullInARollbackJournal",
     [](const std::string& p) {
         RunSql(
             p,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
             "INSERT INTO prefs VALUES('Gold', 3, '1234'), ('Name', 3, NULL)");
     },
     "key 'Name' is a string but holds null"},
    {"KeyIndexDisagreesWithItsTable", KeyIndexDisagreesWithItsTable, "integrity check failed"},
    // A key no writer of the game binds, which no text finds (found by fuzzing).
    {"KeyStoredAsABlob",
     [](const std::string& p) {
         MakeStore(p);
         RunSql(p, "INSERT INTO prefs VALUES(CAST('currentCoolTree' AS BLOB), 1, 3)");
     },
     "a key is stored as a blob of 15 bytes"},
    {"KeyStoredAsNull",
     [](const std::string& p) {
         RunSql(p,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                "INSERT INTO prefs VALUES(NULL, 1, 3)");
     },
     "a key is stored as null"},
    // 2.7 KB whose row claims 64 MB, which the check read into memory before
    // it could find the damage (found by fuzzing).
    {"ClaimsAHugeRow",
     [](const std::string& p) {
         WriteBytes(p, ReadBytes(GROVANTA_DATA_DIR "/../tests/data/prefs-claims-a-huge-row.sqlite3"));
     },
     "it claims more memory than a preferences file needs"},
    {"OtherProgramsTables", [](const std::string& p) { RunSql(p, "CREATE TABLE contacts(name TEXT)"); },
     "not a Grovanta preferences file"},
    {"ForeignTrigger",
     [](const std::string& p) {
         MakeStore(p);
         RunSql(p,
                "CREATE TABLE log(k); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO log "
                "VALUES(new.key); END");
     },
     "not a Grovanta preferences file"},
    {"OtherApplicationId",
     [](const std::string& p) { RunSql(p, "PRAGMA application_id = 1234; CREATE TABLE x(y)"); },
     "another program"},
};

// Without this name function googletest would number the cases instead of naming them.
INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, RefusedWriteIsLoggedOnceKeptAndWrittenLater) {
    auto store = OpenOrFail(path);
    ScopedLogCapture log;
    WriteLockHolder other(path);

    // Both writes are refused while the lock is held, yet they log one line between them, and
    // reads already give the newer value "6".
    store->SetString("Gold", "5");
    store->SetString("Gold", "6");
    store->DeleteKey("Gone");
    EXPECT_EQ(log.CountContaining("'Gold'"), 1);
    EXPECT_EQ(store->GetString("Gold", ""), "6");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_NE(store->LastWriteError(), "");

    other.Release();
    // A write to another key is enough to carry the waiting "Gold" into the file.
    store->SetInt("Other", 1);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->LastWriteError(), "");
    // Closes the store, so the reopened one can know "Gold" only from the file.
    store.reset();

    auto reopened = OpenOrFail(path);
    EXPECT_EQ(reopened->GetString("Gold", ""), "6");
    EXPECT_EQ(reopened->GetInt("Other", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, RefusedDeleteAllIsCarriedOutLater) {
    auto store = OpenOrFail(path);
    store->SetInt("Old", 1);
    ScopedLogCapture log;
    {
        WriteLockHolder other(path);
        store->DeleteAll();
        // Written after the refused delete. The late save must keep that order: delete first, then
        // "New", or the new key would be lost with "Old".
        store->SetInt("New", 2);
        EXPECT_TRUE(store->HasUnsavedChanges());
    }
    EXPECT_EQ(log.CountContaining("delete all"), 1);
    EXPECT_TRUE(store->SaveUnsaved());
    store.reset();

    auto reopened = OpenOrFail(path);
    EXPECT_FALSE(reopened->HasKey("Old"));
    EXPECT_EQ(reopened->GetInt("New", 0), 2);
}

TEST_F(SqlitePreferenceStoreTest, RewritingTheSameValueDoesNotTouchTheFile) {
    auto store = OpenOrFail(path);
    store->SetString("Gold", "100");
    ScopedLogCapture log;
    // The lock makes an attempt to write visible: it would be refused, logged and left as an
    // unsaved change.
    WriteLockHolder other(path);
    store->SetString("Gold", "100");
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(log.Lines().empty());
}

// Forks a child that opens the store at path and runs step(store, 1),
// step(store, 2), ..., reporting each number once its step returned, and
// kills it once it reported `steps`. The last number reported before the kill.
int32_t KillWhileWriting(const std::string& path, int32_t steps,
                         const std::function<void(SqlitePreferenceStore&, int32_t)>& step) {
    // Carries the step numbers from the child to the parent: report[0] is the read end, report[1]
    // the write end.
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    // The store is opened in the child, after the fork, because an SQLite connection must not be
    // carried across one.
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, error);
        // _exit ends the child at once, without running the exit handlers and buffered output it
        // copied from the test process.
        if (!store) _exit(2);
        // Has no end of its own: the child runs until it is killed or a report fails. A number is
        // sent after its step returned, so each number the parent reads stands for a finished
        // step.
        for (int32_t i = 1;; ++i) {
            step(*store, i);
            if (write(report[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent must close its copy of the write end. Otherwise read would wait forever if the
    // child died early, since the pipe would still have a writer.
    close(report[1]);
    int32_t last = 0, received = 0;
    while (last < steps && read(report[0], &received, sizeof received) == sizeof received) last = received;
    // The child does not wait for the parent, so it may be several steps past the last number
    // read, or in the middle of one.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the caller opens
    // the store.
    waitpid(child, &status, 0);
    close(report[0]);
    // False when the child left by itself: status 2 means the store did not open, 3 that a report
    // could not be written.
    EXPECT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);
    EXPECT_GE(last, steps);
    return last;
}

// The child writes 1, 2, 3, ... and reports each number after its write
// returned; whatever it reported before the kill must be in the file.
TEST_F(SqlitePreferenceStoreTest, WriteSurvivesAKill) {
    const int32_t last = KillWhileWriting(path, 200, [](SqlitePreferenceStore& store, int32_t i) {
        store.SetInt("Counter", i);
        store.SetString("Gold", std::to_string(i) + LongDigits());
    });

    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    int32_t counter = store->GetInt("Counter", 0);
    // Can be higher than last, because the child keeps writing between its last report that was
    // read and the kill.
    EXPECT_GE(counter, last);
    std::string gold = store->GetString("Gold", "");
    // The two writes are separate, so Gold is the counter's or the one before.
    EXPECT_TRUE(gold == std::to_string(counter) + LongDigits() ||
                gold == std::to_string(counter - 1) + LongDigits());
}

TEST_F(SqlitePreferenceStoreTest, ATransactionReachesTheFileWholeAtItsEnd) {
    auto store = OpenOrFail(path);
    store->SetString("Gold", "10");
    store->SetInt("Level", 1);
    {
        PreferenceStore::Transaction purchase(*store);
        store->SetString("Gold", "4");
        {
            PreferenceStore::Transaction inner(*store);
            store->SetInt("Level", 2);
        }
        store->DeleteKey("Gone");
        // FileValue uses its own connection, so it sees committed data, while the store's own
        // reads already give the new values.
        EXPECT_EQ(FileValue(path, "Gold"), "10");
        EXPECT_EQ(FileValue(path, "Level"), "1") << "an inner transaction does not commit";
        EXPECT_TRUE(store->HasUnsavedChanges());
        // An explicit save in the middle must not split the transaction, so it reports false and
        // leaves the writes waiting.
        EXPECT_FALSE(store->SaveUnsaved()) << "the transaction's end writes it";
    }
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(FileValue(path, "Gold"), "4");
    EXPECT_EQ(FileValue(path, "Level"), "2");
}

// A refused commit is refused whole, and its writes travel with the next commit.
TEST_F(SqlitePreferenceStoreTest, ARefusedTransactionIsKeptWholeAndWrittenWithTheNextCommit) {
    auto store = OpenOrFail(path);
    store->SetString("Gold", "10");
    store->SetInt("Level", 1);
    ScopedLogCapture log;
    {
        WriteLockHolder other(path);
        {
            PreferenceStore::Transaction purchase(*store);
            store->SetString("Gold", "4");
            store->SetInt("Level", 2);
        }
        EXPECT_TRUE(store->HasUnsavedChanges());
        // The refused commit logs each of its keys once, not one line for the whole transaction.
        EXPECT_EQ(log.CountContaining("'Gold'"), 1);
        EXPECT_EQ(log.CountContaining("'Level'"), 1);
        // A frame that writes nothing does not knock on the locked file again.
        { PreferenceStore::Transaction idle(*store); }
        {
            PreferenceStore::Transaction next(*store);
            store->SetString("Gold", "5");
        }
        EXPECT_EQ(log.CountContaining("'Gold'"), 1) << "logged once until saved";
    }
    // Two commits were refused by now, and the file still holds the values from before the first
    // one.
    EXPECT_EQ(FileValue(path, "Gold"), "10");
    EXPECT_EQ(FileValue(path, "Level"), "1");
    EXPECT_EQ(store->GetString("Gold", ""), "5");
    {
        PreferenceStore::Transaction frame(*store);
        // This transaction touches only "Other", but its commit also takes along the waiting
        // "Gold" (5, the newer value) and "Level" (2).
        store->SetInt("Other", 1);
    }
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(log.CountContaining("saved in"), 1);
    store.reset();
    auto reopened = OpenOrFail(path);
    EXPECT_EQ(reopened->GetString("Gold", ""), "5");
    EXPECT_EQ(reopened->GetInt("Level", 0), 2);
    EXPECT_EQ(reopened->GetInt("Other", 0), 1);
}

// A fault half-way through an action leaves neither the file nor the reads
// with half of it; a change refused before is still written later.
TEST_F(SqlitePreferenceStoreTest, AnAbandonedTransactionNeverReachesTheFile) {
    auto store = OpenOrFail(path);
    store->SetString("Gold", "10");
    {
        ScopedLogCapture log;
        WriteLockHolder other(path);
        // Refused under the lock, so 7 exists only in the store when the block ends. Releasing the
        // lock does not write it by itself.
        store->SetInt("Refused", 7);
    }
    try {
        PreferenceStore::Transaction purchase(*store);
        store->SetString("Gold", "4");
        store->SetInt("Refused", 8);
        store->SetInt("Level", 2);
        // The exception leaves the block through the transaction's destructor, which then drops
        // the writes instead of committing them.
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    // Each key returns to its state before the transaction: "Gold" to the saved 10, "Refused" to
    // the waiting 7 and not 8, and "Level" to not existing.
    EXPECT_EQ(store->GetString("Gold", ""), "10");
    EXPECT_EQ(store->GetInt("Refused", 0), 7);
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(FileValue(path, "Gold"), "10");
    EXPECT_EQ(FileValue(path, "Level"), "<none>");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->SaveUnsaved());
    EXPECT_EQ(FileValue(path, "Refused"), "7");
    EXPECT_EQ(FileValue(path, "Gold"), "10");
}

// The child writes a counter and a number made from it in one transaction per
// step; killed at any moment, the file holds both of one step, never one of each.
TEST_F(SqlitePreferenceStoreTest, ATransactionSurvivesAKillWhole) {
    const int32_t last = KillWhileWriting(path, 100, [](SqlitePreferenceStore& store, int32_t i) {
        // Ends when the lambda returns, so the commit is done before the step's number is
        // reported.
        PreferenceStore::Transaction step(store);
        store.SetInt("Counter", i);
        store.SetString("Gold", std::to_string(i) + LongDigits());
        store.SetFloat("Timer", static_cast<float>(i));
    });

    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    int32_t counter = store->GetInt("Counter", 0);
    EXPECT_GE(counter, last);
    EXPECT_EQ(store->GetString("Gold", ""), std::to_string(counter) + LongDigits());
    // Small whole numbers are exact in a float, so this can be compared with ==. A "Gold" or
    // "Timer" from another step than the counter would show a torn transaction.
    EXPECT_EQ(store->GetFloat("Timer", 0), static_cast<float>(counter));
}

}  // namespace
}  // namespace grovanta::platform

namespace grovanta::platform {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A file that is there but holds no game is not the first start it would
// look like: it is kept beside the new store, byte for byte, and logged.
TEST(SqlitePreferenceStoreEmptyFile, IsKeptAsideUnderTheNextFreeNameAndANewStoreMade) {
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite3");
    const struct {
        const char* name;
        std::function<void()> make;
        const char* logged;
        const char* aside;
    } cases[] = {
        {"ZeroBytes", [&] { WriteBytes(path, ""); }, "(zero bytes)", ".empty"},
        {"NoTable", [&] { RunSql(path, "PRAGMA user_version = 7"); }, "(no table)", ".empty2"},
        {"ZeroBytesAgain", [&] { WriteBytes(path, ""); }, "(zero bytes)", ".empty3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        c.make();
        const std::string before = ReadBytes(path);
        ScopedLogCapture log;
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->KeptAside(), path + c.aside);
        EXPECT_EQ(ReadBytes(path + c.aside), before);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("kept as '" + path + c.aside + "'"), std::string::npos)
            << log.Lines()[0];
        store->SetInt("A", 1);
        store.reset();
        auto reopened = OpenOrFail(path);
        EXPECT_EQ(reopened->GetInt("A", 0), 1);
        EXPECT_EQ(reopened->KeptAside(), "");
    }
}

TEST(SqlitePreferenceStoreEmptyFile, ANewGameMakesItsFileWithoutAWord) {
    TempFolder folder;
    ScopedLogCapture log;
    auto store = OpenOrFail(folder.File("prefs.sqlite3"));
    EXPECT_EQ(store->KeptAside(), "");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("prefs.sqlite3.empty")));
}

// A file-size limit (the shell's ulimit -f) makes writes fail as a full disk
// does. In a child, so the limit binds no other test: the store refuses the
// commit, keeps it, retries in vain while there is no room, and writes all
// of it at the first retry once there is. The child then ends as a kill
// would, and the file holds every value.
TEST_F(SqlitePreferenceStoreTest, UnderAFileSizeLimitWritesWaitAndAreAllSavedOnceThereIsRoom) {
    OpenOrFail(path)->SetString("Gold", "10");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, error);
        if (!store) _exit(10);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{1, limit.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(11);
        {
            PreferenceStore::Transaction purchase(*store);
            store->SetString("Gold", LongDigits());
            store->SetInt("Level", 3);
        }
        if (!store->WritesRefused() || store->GetInt("Level", 0) != 3) _exit(12);
        if (store->RetryRefused()) _exit(13);
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!store->RetryRefused() || store->WritesRefused() || store->HasUnsavedChanges()) _exit(14);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetString("Gold", ""), LongDigits());
    EXPECT_EQ(store->GetInt("Level", 0), 3);
}

}  // namespace
}  // namespace grovanta::platform
