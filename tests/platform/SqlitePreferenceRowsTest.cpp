// Rows whose value contradicts their own type column, as another program or
// a damaged disk may leave them: each reads where nothing is lost, or is
// logged and moved row for row to its "<key>.unread" copy, and the store opens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Log.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempFolder.h"
#include "support/PrefsFile.h"

namespace grovanta::platform {
namespace {

using testing::TempFolder;

// A row as another program reading the file sees it: "type storage value",
// e.g. "1 text seven"; "" when there is none.
std::string FileRow(const std::string& path, const std::string& key) {
    return FileRowOf(path, "SELECT type, typeof(value), value FROM prefs WHERE key = ?1", key).value_or("");
}

// A store made by the game, then one row of "K" written by hand.
std::string MakeFileWith(TempFolder& folder, const std::string& row) {
    const std::string path = folder.File("prefs.sqlite3");
    {
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, error);
        EXPECT_TRUE(store) << error;
        store->SetInt("Other", 5);
    }
    RunSql(path, "INSERT INTO prefs(key, type, value) VALUES('K', " + row + ")");
    return path;
}

std::string Described(SqlitePreferenceStore& store, const std::string& key) {
    const auto d = store.Describe(key);
    return d ? d->second + " " + d->first : "";
}

struct DamagedRow {
    const char* name;
    const char* row;   // type and value in SQL
    const char* read;  // Describe() of "K": "" when the game goes on without it
    const char* line;  // in the log line naming "K"; "" for none
};

const DamagedRow kRows[] = {
    // Converted: the value says the same in the key's own type.
    {"IntColumnWithDigits", "1, '42'", "int 42", ""},
    {"IntColumnWithAWholeReal", "1, 3.0", "int 3", ""},
    {"IntColumnWithNegativeDigits", "1, '-7'", "int -7", ""},
    {"FloatColumnWithAnInteger", "2, 7", "float 7", ""},
    {"FloatColumnWithExactText", "2, '1.5'", "float 1.5", ""},
    {"StringColumnWithAnInteger", "3, 42", "string 42", ""},
    {"StringColumnWithAReal", "3, 2.5", "string 2.5", ""},
    // Kept aside: the key's type cannot hold it as it is.
    {"IntColumnWithLetters", "1, 'seven'", "", "is an int but holds text \"seven\""},
    {"IntColumnWithSpacedDigits", "1, ' 42'", "", "is an int but holds text \" 42\""},
    {"IntColumnBeyond32Bits", "1, 5000000000", "", "is an int but holds an integer 5000000000"},
    {"IntColumnWithAFraction", "1, 2.5", "", "is an int but holds a real number 2.5"},
    {"IntColumnWithABlob", "1, x'6162'", "", "is an int but holds a blob of 2 bytes"},
    {"IntColumnWithNull", "1, NULL", "", "is an int but holds null"},
    {"FloatColumnWithLetters", "2, 'fast'", "", "is a float but holds text \"fast\""},
    {"FloatColumnWithInexactText", "2, '0.1'", "", "is a float but holds text \"0.1\""},
    {"FloatColumnWithAnIntegerItRounds", "2, 16777217", "", "is a float but holds an integer 16777217"},
    {"FloatColumnWithABlob", "2, x'00'", "", "is a float but holds a blob of 1 bytes"},
    {"UnknownType", "9, 1", "", "has unknown type 9 and holds an integer 1"},
    {"TypeColumnAsText", "'int', 5", "", "has unknown type 0 and holds an integer 5"},
};

// ctest lists a case by its name, not by the bytes of the struct.
void PrintTo(const DamagedRow& row, std::ostream* out) { *out << row.name; }

class SqlitePreferenceRows : public ::testing::TestWithParam<DamagedRow> {};

TEST_P(SqlitePreferenceRows, ReadWhereNothingIsLostElseLoggedAndMovedToACopyOfTheSameRow) {
    const DamagedRow& c = GetParam();
    TempFolder folder;
    const std::string path = MakeFileWith(folder, c.row);
    const std::string before = FileRow(path, "K");
    ScopedLogCapture log;
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(Described(*store, "K"), c.read);
    EXPECT_EQ(store->GetInt("Other", 0), 5) << "the rest of the file reads as ever";
    if (!*c.line) {
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_EQ(FileRow(path, "K"), before) << "a conversion changes nothing stored";
        EXPECT_EQ(FileRow(path, "K.unread"), "");
        return;
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.rfind("key \"K\" ", 0), 0u) << line;
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    EXPECT_NE(line.find("a copy is kept under \"K.unread\""), std::string::npos) << line;
    // Moved at the open, type and value as they were, before anything can replace it.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(FileRow(path, "K.unread"), before);
    EXPECT_EQ(FileRow(path, "K"), "");
    EXPECT_TRUE(store->HasKey("K.unread"));

    // The game's own write of the key replaces nothing kept, and a relaunch is quiet.
    store->SetInt("K", 8);
    store.reset();
    ScopedLogCapture again;
    store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("K", 0), 8);
    EXPECT_EQ(FileRow(path, "K.unread"), before);
    EXPECT_TRUE(again.Lines().empty()) << again.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Rows, SqlitePreferenceRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceRowsCopies, ADifferentRowTakesTheNextFreeCopyAndTheSameRowIsNotCopiedTwice) {
    TempFolder folder;
    const std::string path = MakeFileWith(folder, "1, 'seven'");
    // A copy of the game's own readers, made at an earlier start.
    RunSql(path, "INSERT INTO prefs VALUES('K.unread', 3, 'older')");
    std::string error;
    {
        ScopedLogCapture log;
        auto store = SqlitePreferenceStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(log.CountContaining("a copy is kept under \"K.unread2\""), 1);
        EXPECT_EQ(Described(*store, "K.unread2"), "string seven") << "a copy reads as its text";
    }
    EXPECT_EQ(FileRow(path, "K.unread"), "3 text older");
    EXPECT_EQ(FileRow(path, "K.unread2"), "1 text seven");

    // The same row again (put back by hand): its copy is there already.
    RunSql(path, "INSERT INTO prefs VALUES('K', 1, 'seven')");
    ScopedLogCapture log;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(log.CountContaining("its copy is under \"K.unread2\""), 1);
    EXPECT_EQ(FileRow(path, "K.unread3"), "");
    EXPECT_EQ(FileRow(path, "K"), "");
}

// A copy the file refuses at the open (another program holds it) is made
// with the next commit that succeeds, in the same transaction as that
// commit's writes and before them.
TEST(SqlitePreferenceRowsCopies, AMoveTheFileRefusesAtTheOpenIsMadeWithTheNextCommit) {
    TempFolder folder;
    const std::string path = MakeFileWith(folder, "1, 'seven'");
    WriteLockHolder other(path);
    ASSERT_TRUE(other.Held());
    ScopedLogCapture log;
    std::string error;
    auto store = SqlitePreferenceStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(log.CountContaining("wait for the next write"), 1);
    store->SetInt("K", 1);
    EXPECT_EQ(FileRow(path, "K"), "1 text seven") << "nothing replaced it yet";
    other.Release();

    store->SetInt("Next", 2);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(FileRow(path, "K.unread"), "1 text seven");
    EXPECT_EQ(FileRow(path, "K"), "1 integer 1");
}

}  // namespace
}  // namespace grovanta::platform
