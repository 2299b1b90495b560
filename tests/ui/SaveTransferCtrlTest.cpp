// The option window's Export and Import, pressed as the buttons press them: the file written into the
// documents folder and its path shown, the list of that folder's saves newest first, a refused file said in
// the player's language, and the confirmed import replacing the game and
// starting it again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/SaveDocument.h"
#include "platform/Sha256.h"
#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;
namespace fs = std::filesystem;

Harness::Options InFolder(const std::string& documents) {
    Harness::Options options;
    options.settings["savesFolder"] = documents;
    options.language = "en_US.UTF-8";
    return options;
}

// A file's time, so the list's order does not hang on how fast the test runs.
void Touch(const std::string& path, int64_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(SaveTransferCtrl, ExportWritesANewFileIntoTheDocumentsFolderAndSaysWhere) {
    TempFolder documents;
    Harness game(InFolder(documents.File("Documents")));
    game.Frames(2);
    ASSERT_EQ(game.Call("GM.OptionWindow_Open"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "hidden");
    ASSERT_EQ(game.Set("DataController.gold", "123456789012345678901234567890"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.Export"), "ok");
    // The folder is made when missing; the name carries the device's day.
    const std::string first = documents.File("Documents/grovanta-2024-03-01.grovanta");
    EXPECT_EQ(game.Get("SaveTransferCtrl.lastExport"), first);
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "shown");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.okButton"), "shown");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.confirmButtons"), "hidden");
    EXPECT_EQ(game.Get("SaveTransferCtrl.messageText"), "Your game was saved to: " + first);

    // The file is the whole store, key by key.
    platform::SaveDocument document;
    std::string error;
    ASSERT_EQ(platform::ReadSaveDocument(ReadBytes(first), "export", document, error),
              platform::SaveRefusal::None)
        << error;
    EXPECT_EQ(document.prefs.size(), game.Prefs().Values().All().size());
    for (const auto& [key, value] : document.prefs) {
        const platform::PreferenceValue* stored = game.Prefs().Values().FindAny(key);
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_TRUE(platform::SameValue(*stored, value)) << key;
    }
    EXPECT_EQ(document.exportedAt.substr(0, 10), "2024-03-01");

    // OK closes the message; a second export the same day never replaces the first.
    ASSERT_EQ(game.Call("SaveTransferCtrl.MessageClose"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "hidden");
    ASSERT_EQ(game.Call("SaveTransferCtrl.Export"), "ok");
    EXPECT_EQ(game.Get("SaveTransferCtrl.lastExport"),
              documents.File("Documents/grovanta-2024-03-01-2.grovanta"));
    EXPECT_EQ(ReadBytes(first), WriteSaveDocument(document));
    // The back key closes the message, then the option window.
    game.Key("Escape");
    game.Frames(1);
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "hidden");

    // Nowhere to write: said, and nothing else happens.
    WriteBytes(documents.File("file"), "x");
    Harness blocked(InFolder(documents.File("file")));
    blocked.Frames(2);
    ASSERT_EQ(blocked.Call("SaveTransferCtrl.Export"), "ok");
    EXPECT_EQ(blocked.Get("SaveTransferCtrl.messageText"),
              "The game could not be saved to: " + documents.File("file"));
    EXPECT_EQ(blocked.Get("SaveTransferCtrl.lastExport"), "");
}

TEST(SaveTransferCtrl, ImportListsTheFolderNewestFirstAndRefusesABadFileInThePlayersLanguage) {
    TempFolder documents;
    Harness game(InFolder(documents.Path()));
    game.Frames(2);
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportOpen"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.listPanel"), "shown");
    EXPECT_EQ(game.Get("SaveTransferCtrl.folderText"), documents.Path());
    EXPECT_EQ(game.Shown("SaveTransferCtrl.emptyText"), "shown");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.rows[0]"), "hidden");
    ASSERT_EQ(game.Call("SaveTransferCtrl.ListClose"), "ok");

    ASSERT_EQ(game.Call("SaveTransferCtrl.Export"), "ok");
    const std::string good = game.Get("SaveTransferCtrl.lastExport");
    const std::string bytes = ReadBytes(good);
    std::string changed = bytes;
    changed[bytes.size() / 2] ^= 1;
    const std::string newerBody = "Grovanta save\tformat 9\tgame 9.0.0\texported 2031-01-01 00:00:00\n";
    const struct {
        const char* name;
        std::string bytes;
        int64_t time;
        const char* says;
    } files[] = {
        {"changed.grovanta", changed, 1700000300,
         "This file cannot be imported: it is damaged or was changed."},
        {"newer.grovanta", newerBody + "sha256\t" + platform::Sha256::Hex(newerBody) + "\n", 1700000200,
         "This file cannot be imported: it was saved by a newer version of Grovanta. Update the game first."},
        {"notes.grovanta", "my notes", 1700000100,
         "This file cannot be imported: it is not a Grovanta save."},
    };
    for (const auto& f : files) {
        WriteBytes(documents.File(f.name), f.bytes);
        Touch(documents.File(f.name), f.time);
    }
    Touch(good, 1700000000);
    WriteBytes(documents.File("picture.png"), "png");
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportOpen"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.emptyText"), "hidden");
    EXPECT_EQ(game.Get("SaveTransferCtrl.rowNames[0]"), "changed.grovanta");
    EXPECT_EQ(game.Get("SaveTransferCtrl.rowNames[1]"), "newer.grovanta");
    EXPECT_EQ(game.Get("SaveTransferCtrl.rowNames[2]"), "notes.grovanta");
    EXPECT_EQ(game.Get("SaveTransferCtrl.rowNames[3]"), fs::path(good).filename().string());
    EXPECT_EQ(game.Shown("SaveTransferCtrl.rows[3]"), "shown");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.rows[4]"), "hidden");
    EXPECT_EQ(game.Get("SaveTransferCtrl.rowTimes[0]").size(), 16u) << "YYYY-MM-DD HH:MM";

    const auto storeBefore = game.Prefs().Values().All();
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(game.Call("SaveTransferCtrl.ImportChoose", row), "ok");
        EXPECT_EQ(game.Get("SaveTransferCtrl.messageText"), files[row].says);
        EXPECT_EQ(game.Shown("SaveTransferCtrl.confirmButtons"), "hidden") << "a refused file asks nothing";
        EXPECT_EQ(game.Get("SaveTransferCtrl.chosen"), "");
        ASSERT_EQ(game.Call("SaveTransferCtrl.MessageClose"), "ok");
    }
    // A row with no file, and a press on nothing chosen, do nothing.
    EXPECT_EQ(game.Call("SaveTransferCtrl.ImportChoose", 5), "ok");
    EXPECT_EQ(game.Call("SaveTransferCtrl.ImportConfirm"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "hidden");
    EXPECT_EQ(game.Prefs().Values().All().size(), storeBefore.size());
}

TEST(SaveTransferCtrl, AConfirmedImportReplacesTheGameAndStartsItAgain) {
    TempFolder documents;
    Harness game(InFolder(documents.Path()));
    game.Frames(2);
    ASSERT_EQ(game.Set("DataController.gold", "987654321"), "ok");
    ASSERT_EQ(game.Command("pref set \"odd\tkey\" float 0.1"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.Export"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.MessageClose"), "ok");
    const auto exported = game.Prefs().Values().All();
    // Played on after the export.
    ASSERT_EQ(game.Set("DataController.gold", "5"), "ok");
    ASSERT_EQ(game.Command("pref set AfterExport int 1"), "ok");

    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportOpen"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportChoose", 0), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.confirmButtons"), "shown");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.okButton"), "hidden");
    EXPECT_EQ(
        game.Get("SaveTransferCtrl.messageText").rfind("Replace the game on this computer with this one?", 0),
        0u);
    // Cancel changes nothing.
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportCancel"), "ok");
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "hidden");
    EXPECT_EQ(game.Command("pref get AfterExport"), "1");

    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportChoose", 0), "ok");
    const uint64_t starts = game.Session().Starts();
    // The driver answers once the game runs again from the file.
    ASSERT_EQ(game.Command("call SaveTransferCtrl.ImportConfirm"), "ok");
    EXPECT_EQ(game.Session().Starts(), starts + 1);
    EXPECT_EQ(game.Command("pref get AfterExport"), "<none>");
    game.Frames(2);
    EXPECT_EQ(game.Get("DataController.gold").substr(0, 9), "987654321");
    const auto& now = game.Prefs().Values();
    for (const auto& [key, value] : exported) {
        if (key == "Gold") continue;  // the leaves grow again from the first frame on
        const platform::PreferenceValue* stored = now.FindAny(key);
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_TRUE(platform::SameValue(*stored, value)) << key;
    }
    EXPECT_EQ(game.Shown("SaveTransferCtrl.messagePanel"), "shown");
    EXPECT_EQ(game.Get("SaveTransferCtrl.messageText"), "The game was imported.");
}

// The real game on a real data folder: the import replaces its files, keeps
// the game before it beside them, and the game goes on from the new one.
TEST(SaveTransferCtrl, InTheRealGameTheImportKeepsTheGameBeforeItBesideTheStore) {
    TempFolder data, documents;
    GameProcess game(HeadlessOn(data.Path(), {"--lang", "en", "--set", "savesFolder=" + documents.Path()}));
    ASSERT_EQ(game.Ask("frames 2"), "ok");
    ASSERT_EQ(game.Ask("pref set Marker int 1"), "ok");
    ASSERT_EQ(game.Ask("call SaveTransferCtrl.Export"), "ok");
    ASSERT_EQ(game.Ask("pref set Marker int 2"), "ok");
    ASSERT_EQ(game.Ask("call SaveTransferCtrl.ImportOpen"), "ok");
    ASSERT_EQ(game.Ask("get SaveTransferCtrl.rowNames[0]"), "grovanta-2024-03-01.grovanta");
    ASSERT_EQ(game.Ask("call SaveTransferCtrl.ImportChoose 0"), "ok");
    ASSERT_EQ(game.Ask("call SaveTransferCtrl.ImportConfirm"), "ok");
    EXPECT_EQ(game.Ask("pref get Marker"), "1");
    const std::string backup = data.File("before-import-2024-03-01-120000");
    EXPECT_EQ(game.Ask("get SaveTransferCtrl.messageText"),
              "The game was imported. Your previous game is kept in: " + backup);
    EXPECT_EQ(game.Ask("scene"), "Play_01");
    EXPECT_EQ(game.Ask("frames 30"), "ok");
    EXPECT_EQ(game.Finish(), 0);
    // The copy holds the game as it was before: a data folder a game can start on.
    GameProcess before({"--headless", "--data-dir", backup});
    EXPECT_EQ(before.Ask("pref get Marker"), "2");
    EXPECT_EQ(before.Finish(), 0);
    GameProcess after({"--headless", "--data-dir", data.Path()});
    EXPECT_EQ(after.Ask("pref get Marker"), "1");
    EXPECT_EQ(after.Finish(), 0);
}

}  // namespace
}  // namespace grovanta
