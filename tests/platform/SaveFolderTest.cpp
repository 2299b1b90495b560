/*
 * Imports games into throwaway data folders and checks that a folder then holds one whole game,
 * the old or the new. Game builds a document, SaveFolder::Replace writes it as two database files
 * and keeps the previous game in a before-import folder, and ExpectGame reads the result back
 * through Read. Interruptions are staged by placing files by hand: .import-partial marks a file
 * still being written, .import a finished one not yet renamed. The last test covers the documents
 * folder, its listing and its export names.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/Log.h"
#include "platform/SaveFolder.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// A fixed clock makes the backup and export names predictable, and puts repeated imports in the
// same second, where their names would collide.
const DateTime kNow{2027, 1, 3, 19, 22, 12};

// The level goes into both a pref and the score, so games with different levels differ in both
// parts and a mix of old and new cannot pass for either. The prefs cover an int, a string and a
// float.
SaveDocument Game(int32_t level, const std::string& player = "alice") {
    SaveDocument document;
    document.gameVersion = "1.0.0";
    document.exportedAt = kNow.ToText();
    document.prefs = {{"MyLevel_level", level}, {"Gold", std::string(200, '7')}, {"RedTimer", 14.9f}};
    document.scores = {{"GRVLB0000000000001", player, level, "2027-01-01 10:00:00"}};
    document.Sort();
    return document;
}

SaveDocument Read(const std::string& folder) {
    SaveDocument document;
    std::string error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; the caller's
    // comparisons still run after a failed read.
    EXPECT_TRUE(SaveFolder::ReadFolder(folder, "1.0.0", kNow, document, error)) << error;
    return document;
}

void ExpectGame(const std::string& folder, const SaveDocument& expected) {
    const SaveDocument read = Read(folder);
    ASSERT_EQ(read.prefs.size(), expected.prefs.size()) << folder;
    for (size_t i = 0; i < read.prefs.size(); ++i) {
        EXPECT_EQ(read.prefs[i].first, expected.prefs[i].first);
        EXPECT_TRUE(SameValue(read.prefs[i].second, expected.prefs[i].second)) << read.prefs[i].first;
    }
    EXPECT_EQ(read.scores, expected.scores);
}

class SaveFolderTest : public ::testing::Test {
  protected:
    // SetQuiet hands back the earlier setting, which TearDown restores so that later tests in the
    // same process log as before.
    void SetUp() override { quiet_ = Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(quiet_); }
    bool quiet_ = false;
};

TEST_F(SaveFolderTest, FloatsAndAwkwardKeysComeBackThroughTheStoreFile) {
    TempFolder data;
    SaveDocument document;
    const uint32_t bits[] = {0x00000000, 0x80000000, 0x3f800000, 0x416e6666, 0x00000001,
                             0x807fffff, 0x7f7fffff, 0xff7fffff, 0x7f800000, 0xff800000};
    for (uint32_t b : bits) document.prefs.emplace_back(std::to_string(b), std::bit_cast<float>(b));
    document.prefs.emplace_back("nan", std::numeric_limits<float>::quiet_NaN());
    // The count of 9 takes in the literal's closing zero, so this key has a zero byte at its end
    // as well as one inside.
    document.prefs.emplace_back(std::string("a\tb\nc\0d\xff", 9), std::string("\xc0\xaf\r\n", 4));
    document.prefs.emplace_back("", std::numeric_limits<int32_t>::min());
    document.Sort();
    std::string backup, error;
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), document, kNow, backup, error)) << error;
    EXPECT_EQ(backup, "") << "a fresh folder has no game to keep";
    const SaveDocument read = Read(data.Path());
    ASSERT_EQ(read.prefs.size(), document.prefs.size());
    for (size_t i = 0; i < read.prefs.size(); ++i) {
        EXPECT_EQ(read.prefs[i].first, document.prefs[i].first);
        if (read.prefs[i].first == "nan") {
            // SQLite keeps no NaN: the store writes it as NULL and reads it back as the quiet NaN.
            EXPECT_TRUE(std::isnan(std::get<float>(read.prefs[i].second)));
        } else {
            EXPECT_TRUE(SameValue(read.prefs[i].second, document.prefs[i].second))
                << EscapeSaveText(read.prefs[i].first);
        }
    }
}

TEST_F(SaveFolderTest, AnImportKeepsEveryGameBeforeItInAFolderOfItsOwn) {
    TempFolder data;
    std::string backup, error;
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(1), kNow, backup, error)) << error;
    // Two more in the same second: each keeps the one before, none overwritten.
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(2), kNow, backup, error)) << error;
    EXPECT_EQ(backup, data.File("before-import-2027-01-03-192212"));
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(3), kNow, backup, error)) << error;
    // The first import found no game to keep, so this is the second backup; numbering within one
    // second starts at -2.
    EXPECT_EQ(backup, data.File("before-import-2027-01-03-192212-2"));
    ExpectGame(data.Path(), Game(3));
    // Each copy is a data folder of its own, with the game as it was.
    ExpectGame(data.File("before-import-2027-01-03-192212"), Game(1));
    ExpectGame(data.File("before-import-2027-01-03-192212-2"), Game(2));
    // Nothing of the import's own is left behind.
    for (const auto& entry : fs::directory_iterator(data.Path())) {
        const std::string name = entry.path().filename().string();
        // The two stores must match by their exact names, so a leftover such as
        // prefs.sqlite3.import or prefs.sqlite3-wal fails; only backup folders match by prefix.
        EXPECT_TRUE(name == "prefs.sqlite3" || name == "leaderboards.sqlite3" ||
                    name.rfind("before-import-", 0) == 0)
            << name;
    }
}

TEST_F(SaveFolderTest, AnImportCutShortLeavesTheOldGameOrTheNewOneNeverHalf) {
    TempFolder source, data;
    std::string backup, error, note;
    ASSERT_TRUE(SaveFolder::Replace(source.Path(), Game(9, "bob"), kNow, backup, error)) << error;
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(1), kNow, backup, error)) << error;

    // Killed while the new files were written: they are cleared, the old game stays.
    WriteBytes(data.File("prefs.sqlite3.import-partial"), "half a datab");
    WriteBytes(data.File("leaderboards.sqlite3.import"), ReadBytes(source.File("leaderboards.sqlite3")));
    // The boards are ready but the prefs are not, so there is no complete new game to move to and
    // this does not count as interrupted. FinishInterrupted still has leftovers to clear.
    EXPECT_FALSE(SaveFolder::Interrupted(data.Path()));
    SaveFolder::FinishInterrupted(data.Path(), note);
    EXPECT_NE(note.find("the old one"), std::string::npos) << note;
    EXPECT_FALSE(fs::exists(data.File("prefs.sqlite3.import-partial")));
    EXPECT_FALSE(fs::exists(data.File("leaderboards.sqlite3.import")));
    ExpectGame(data.Path(), Game(1));

    // Killed once both new files were whole, before or after the first rename:
    // the next start finishes the change.
    for (bool boardsMoved : {false, true}) {
        WriteBytes(data.File("prefs.sqlite3.import"), ReadBytes(source.File("prefs.sqlite3")));
        // The boards are renamed first and the prefs last, so prefs.sqlite3.import marks the
        // change as unfinished until the end. In the other order, a stop between the renames would
        // leave only leaderboards.sqlite3.import waiting, much like the state thrown away above,
        // beside prefs that are already new.
        if (boardsMoved)
            WriteBytes(data.File("leaderboards.sqlite3"), ReadBytes(source.File("leaderboards.sqlite3")));
        else
            WriteBytes(data.File("leaderboards.sqlite3.import"),
                       ReadBytes(source.File("leaderboards.sqlite3")));
        // An old journal must not be replayed into the new file.
        WriteBytes(data.File("prefs.sqlite3-wal"), "stale");
        EXPECT_TRUE(SaveFolder::Interrupted(data.Path()));
        SaveDocument unread;
        // Reading is refused until the change is finished, as the folder may hold the prefs of one
        // game and the scores of another.
        EXPECT_FALSE(SaveFolder::ReadFolder(data.Path(), "1.0.0", kNow, unread, error));
        EXPECT_NE(error.find("cut short"), std::string::npos) << error;
        SaveFolder::FinishInterrupted(data.Path(), note);
        EXPECT_NE(note.find("finished"), std::string::npos) << note;
        EXPECT_FALSE(SaveFolder::Interrupted(data.Path()));
        EXPECT_FALSE(fs::exists(data.File("prefs.sqlite3-wal")));
        ExpectGame(data.Path(), Game(9, "bob"));
        // Puts game 1 back, so the second round too starts with an old game to replace.
        ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(1), kNow, backup, error)) << error;
    }
}

TEST_F(SaveFolderTest, AFailedImportChangesNothing) {
    TempFolder data;
    std::string backup, error;
    ASSERT_TRUE(SaveFolder::Replace(data.Path(), Game(4), kNow, backup, error)) << error;
    const std::string before = ReadBytes(data.File("prefs.sqlite3"));
    // A folder in the way of the new store's file.
    fs::create_directory(data.File("prefs.sqlite3.import-partial"));
    // The entry inside makes the folder non-empty, so a plain remove cannot clear it out of the
    // way of the new file.
    fs::create_directory(data.File("prefs.sqlite3.import-partial/x"));
    EXPECT_FALSE(SaveFolder::Replace(data.Path(), Game(5), kNow, backup, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(backup, "");
    EXPECT_EQ(ReadBytes(data.File("prefs.sqlite3")), before);
    for (const auto& entry : fs::directory_iterator(data.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("before-import-2027-01-03-192212", 0), std::string::npos) << name;
    }
    ExpectGame(data.Path(), Game(4));
}

TEST_F(SaveFolderTest, TheDocumentsFolderAndItsSaveFiles) {
    TempFolder documents;
    EXPECT_EQ(SaveFolder::DocumentsFolder(documents.Path()), documents.Path());
    // The list: only plain .grovanta files of the folder itself, newest first.
    std::string error;
    ASSERT_TRUE(SaveFolder::WriteFileAtomically(documents.File("old.grovanta"), "a", error)) << error;
    ASSERT_TRUE(SaveFolder::WriteFileAtomically(documents.File("new.grovanta"), "b", error)) << error;
    // Each entry from here on misses one condition of the list: the ending, a name without a
    // leading dot, or being a regular file.
    WriteBytes(documents.File("notes.txt"), "c");
    WriteBytes(documents.File(".hidden.grovanta"), "d");
    fs::create_directory(documents.File("folder.grovanta"));
    fs::create_symlink("/etc/hostname", documents.File("link.grovanta"));
    // The access time is left alone and the modified time set to a fixed past second, so
    // old.grovanta sorts last even if both files were written within one clock tick.
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    utimensat(AT_FDCWD, documents.File("old.grovanta").c_str(), times, 0);
    const auto files = SaveFolder::ListSaveFiles(documents.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "new.grovanta");
    EXPECT_EQ(files[1].name, "old.grovanta");
    EXPECT_TRUE(SaveFolder::ListSaveFiles(documents.File("missing")).empty());

    EXPECT_EQ(SaveFolder::NewExportName(documents.Path(), kNow), "grovanta-2027-01-03.grovanta");
    // Export names carry the date without the time, so a second export on one day meets a taken
    // name and moves on to -2.
    WriteBytes(documents.File("grovanta-2027-01-03.grovanta"), "x");
    EXPECT_EQ(SaveFolder::NewExportName(documents.Path(), kNow), "grovanta-2027-01-03-2.grovanta");

    // A name with a slash or a dot-dot could lead out of the documents folder, so only a single
    // path component passes.
    for (const char* bad : {"", ".", "..", "../x.grovanta", "a/b.grovanta"})
        EXPECT_FALSE(SaveFolder::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(SaveFolder::IsPlainFileName("grovanta-2027-01-03.grovanta"));
}

}  // namespace
}  // namespace grovanta::platform
