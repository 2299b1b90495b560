// grovanta --export FILE and --import FILE, run as a player runs them: the
// whole game out of one data folder and into another, and every way a file
// or a folder is refused.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SaveDocument.h"
#include "platform/SaveFolder.h"
#include "platform/Sha256.h"
#include "platform/TempFolder.h"
#include "support/GameProcess.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;
namespace fs = std::filesystem;

// Play, Looks and the tests below all start their games with these arguments, so the player name
// is the same in each, and a difference between two folders' answers cannot come from it.
std::vector<std::string> Headless(const std::string& folder) {
    return HeadlessOn(folder, {"--set", "playerName=tester"});
}

// Every file below `folder` with its bytes and its modification time: what
// "the folder did not change" means.
std::map<std::string, std::pair<std::string, int64_t>> Snapshot(const std::string& folder) {
    // Keys are paths relative to `folder`, so they do not depend on where the folder lies. The
    // folder itself has no entry of its own, because the iterator starts with what is inside it.
    std::map<std::string, std::pair<std::string, int64_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st = {};
        // lstat describes a symbolic link itself, where stat would give the time of the file it
        // points to.
        lstat(entry.path().c_str(), &st);
        // Whole nanoseconds: 5 s and 20 ns become 5000000020. With seconds alone, a rewrite of the
        // same bytes within one second would look like no change.
        const int64_t when = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        // A subfolder gets a fixed text in place of bytes but keeps its time, so a file made and
        // removed again inside it still shows up as a change.
        files[fs::relative(entry.path(), folder).string()] = {
            entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>", when};
    }
    return files;
}

// What the player sees of a game, through the driver: leaves, income, items,
// the board, the sliding board's record and the three leaderboards.
const char* const kLooks[] = {
    "get DataController.gold",
    "call DataController.GetGoldPerSec",
    "get DataController.ItemRed",
    "pref get TileList",
    "pref get RB_playerData",
    "pref get \"odd\tkey\"",
    "call DiaMiniCtrl.LeaderboardOn",
    "frames 20",
    "get LeaderboardPanel.scoreTexts[0]",
    "get LeaderboardPanel.scoreTexts[1]",
    "get LeaderboardPanel.dateTexts[0]",
    "get LeaderboardPanel.placeTexts[2]",
};

// Starts a game on the folder and asks kLooks in order. The order counts: the leaderboard is
// opened and given 20 frames before its texts are read. The result has one entry more than kLooks,
// the answer to the opening "frames 2". Two folders are alike when their lists are equal, but this
// runs a real game on the folder, so comparisons of its files belong before the call.
std::vector<std::string> Looks(const std::string& folder) {
    GameProcess game(Headless(folder));
    std::vector<std::string> answers;
    answers.push_back(game.Ask("frames 2"));
    for (const char* look : kLooks) answers.push_back(game.Ask(look));
    EXPECT_EQ(game.Finish(), 0);
    return answers;
}

// A game played a little: trees planted, leaves, a record on the sliding
// board, scores on the leaderboards, and a key no ordinary file keeps.
void Play(const std::string& folder) {
    GameProcess game(Headless(folder));
    // Sent one by one, with frames between the calls so that the game runs on before the next. The
    // gold has 30 digits, more than a 64-bit integer holds. The last two keys carry a tab, a
    // backslash and the bytes FE and FF, which are never valid UTF-8, so an export has to escape
    // or otherwise preserve them.
    const char* const script[] = {
        "frames 70",
        "call TreeCoolMaker.TreeCoolMake",
        "frames 30",
        "call TreeCoolMaker.TreeCoolMake",
        "frames 30",
        "set DataController.gold 123456789012345678901234567890",
        "call DiaMiniCtrl.LeaderboardOn",
        "frames 20",
        "call DiaMiniCtrl.LeaderboardOn",
        "frames 20",
        "call LeaderboardPanel.Close",
        "pref set \"odd\tkey\" float 14.9",
        "pref set \"bytes \xfe\xff\\ key\" string \"a\\b\"",
        "wait 3",
    };
    // rfind with position 0 gives 0 only when the answer begins with "error"; any other answer
    // passes, since commands answer differently. A failed ASSERT leaves Play but not the test that
    // called it, which goes on with a half-played folder.
    for (const char* line : script) ASSERT_NE(game.Ask(line).rfind("error", 0), 0u) << line;
    // The game has to end before Play returns: an export or import is refused while a game holds
    // the folder.
    ASSERT_EQ(game.Finish(), 0);
}

// Reads an exported file back through the game's own parser. The function returns a value, so it
// cannot use ASSERT: a refused file is reported as a failure, and the caller still gets whatever
// `document` holds.
platform::SaveDocument Document(const std::string& file) {
    platform::SaveDocument document;
    std::string error;
    EXPECT_EQ(platform::ReadSaveDocument(ReadBytes(file), file, document, error), platform::SaveRefusal::None)
        << error;
    return document;
}

TEST(SaveTransfer, AGameExportedAndImportedIntoAFreshFolderIsTheSameGame) {
    TempFolder first, second, files;
    Play(first.Path());
    // Taken after the game has ended, so the export is the one thing that runs between this
    // snapshot and the next.
    const auto before = Snapshot(first.Path());

    const GameRun exported =
        RunToTheEnd({"--data-dir", first.Path(), "--export", files.File("game.grovanta")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    EXPECT_NE(exported.out.find("exported "), std::string::npos) << exported.out;
    EXPECT_NE(exported.out.find(" and 3 leaderboard scores from '" + first.Path() + "'"), std::string::npos)
        << exported.out;
    // The export read the folder and changed nothing in it, not even a time.
    EXPECT_EQ(Snapshot(first.Path()), before);

    // The test does not create this folder, so the import has to.
    const std::string fresh = second.File("new");
    const GameRun imported = RunToTheEnd({"--data-dir", fresh, "--import", files.File("game.grovanta")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_NE(imported.out.find("imported "), std::string::npos) << imported.out;
    EXPECT_EQ(imported.out.find("kept in"), std::string::npos) << "a fresh folder has no game to keep";

    // Every stored key with its type and value, and every score, as the first folder has them.
    const GameRun again = RunToTheEnd({"--data-dir", fresh, "--export", files.File("again.grovanta")});
    ASSERT_EQ(again.status, 0) << again.err;
    const platform::SaveDocument a = Document(files.File("game.grovanta"));
    const platform::SaveDocument b = Document(files.File("again.grovanta"));
    // Must stop the test on a mismatch, because the loop below indexes both lists up to the length
    // of the first.
    ASSERT_EQ(a.prefs.size(), b.prefs.size());
    // Entries are paired by position, so both exports must also list their keys in the same order.
    for (size_t i = 0; i < a.prefs.size(); ++i) {
        EXPECT_EQ(a.prefs[i].first, b.prefs[i].first);
        EXPECT_TRUE(platform::SameValue(a.prefs[i].second, b.prefs[i].second)) << a.prefs[i].first;
    }
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.scores.size(), 3u);
    // Two exports that both lost a key would still be equal, so the awkward keys are looked for in
    // the first one by name.
    for (const char* key : {"TileList", "RB_playerData", "Gold", "odd\tkey", "bytes \xfe\xff\\ key"}) {
        EXPECT_TRUE(std::any_of(a.prefs.begin(), a.prefs.end(), [&](const auto& p) {
            return p.first == key;
        })) << key;
    }
    // And the game plays the same from both folders.
    EXPECT_EQ(Looks(fresh), Looks(first.Path()));
}

TEST(SaveTransfer, AnImportKeepsTheGameItReplacesAndWhatAKilledGameLeftInItsJournal) {
    // `other` supplies the game to import; `data` holds the killed game that it replaces.
    TempFolder data, other, files;
    Play(other.Path());
    ASSERT_EQ(RunToTheEnd({"--data-dir", other.Path(), "--export", files.File("other.grovanta")}).status, 0);
    // A game killed just after a press: its last commit is only in the write-ahead log.
    {
        GameProcess game(Headless(data.Path()));
        ASSERT_EQ(game.Ask("frames 2"), "ok");
        // The answer is awaited before the kill, so the command has been handled by the time the
        // process dies.
        ASSERT_EQ(game.Ask("pref set LastPress int 77"), "ok");
        game.Kill();
    }
    // SQLite normally removes the -wal file when the last connection closes cleanly. If it were
    // gone here, the rest of the test would no longer be about a journal left behind.
    ASSERT_TRUE(fs::exists(data.File("prefs.sqlite3-wal")));
    // The export of the killed game has that press, and leaves its journal as it was.
    const auto killed = Snapshot(data.Path());
    // Has to come before the import, which replaces this game: the document read from it is what
    // the kept copy is compared with at the end.
    ASSERT_EQ(RunToTheEnd({"--data-dir", data.Path(), "--export", files.File("killed.grovanta")}).status, 0);
    EXPECT_EQ(Snapshot(data.Path()), killed);
    const platform::SaveDocument lastPress = Document(files.File("killed.grovanta"));
    EXPECT_TRUE(std::any_of(lastPress.prefs.begin(), lastPress.prefs.end(), [](const auto& p) {
        return p.first == "LastPress" &&
               platform::SameValue(p.second, platform::PreferenceValue(int32_t{77}));
    }));

    const GameRun imported =
        RunToTheEnd({"--data-dir", data.Path(), "--import", files.File("other.grovanta")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const size_t kept = imported.out.find("kept in '");
    ASSERT_NE(kept, std::string::npos) << imported.out;
    // "kept in '" has 9 characters, so the path starts at kept + 9 and runs to the next quote.
    // With kept at 20 and the closing quote at 49, it starts at 29 and is 49 - 20 - 9 = 20
    // characters long.
    const std::string backup = imported.out.substr(kept + 9, imported.out.find('\'', kept + 9) - kept - 9);
    // The copy lies directly inside the data folder, so the export that follows also shows that
    // its presence does not disturb the new game.
    EXPECT_EQ(fs::path(backup).parent_path(), fs::path(data.Path()));
    // The stale journal was not replayed into the new game.
    ASSERT_EQ(RunToTheEnd({"--data-dir", data.Path(), "--export", files.File("now.grovanta")}).status, 0);
    EXPECT_EQ(Document(files.File("now.grovanta")).prefs, Document(files.File("other.grovanta")).prefs);
    // The copy kept is a data folder of its own, press included.
    ASSERT_EQ(RunToTheEnd({"--data-dir", backup, "--export", files.File("backup.grovanta")}).status, 0);
    // Equal to the export made before the import, so the backup holds the replaced game's settings
    // as well as what was only in its journal.
    EXPECT_EQ(Document(files.File("backup.grovanta")).prefs, lastPress.prefs);
}

TEST(SaveTransfer, RefusalsEndWithOneLineAndStatusTwoAndChangeNothing) {
    TempFolder data, files;
    Play(data.Path());
    const std::string good = files.File("good.grovanta");
    ASSERT_EQ(RunToTheEnd({"--data-dir", data.Path(), "--export", good}).status, 0);
    const std::string bytes = ReadBytes(good);
    // Writes a case's file and returns its path. The whole table below is built before the first
    // case runs, so two cases with the same file name would both read the later content.
    auto file = [&](const std::string& name, const std::string& content) {
        WriteBytes(files.File(name), content);
        return files.File(name);
    };
    // Flips one bit, so the byte is certain to differ while the length stays the same: 'a' (0x61)
    // becomes 'e' (0x65).
    auto changed = [&](size_t at) {
        std::string copy = bytes;
        copy[at] = static_cast<char>(copy[at] ^ 0x04);
        return copy;
    };
    // The checksum line added to this body below is computed from it and so is correct, which
    // leaves the format number as the reason to refuse the file.
    const std::string newerBody = "Grovanta save\tformat 2\tgame 2.0.0\texported 2030-01-01 00:00:00\n";
    fs::create_directory(files.File("folder.grovanta"));
    WriteBytes(files.File("not-a-folder"), "x");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    };
    // The Gold case looks for a 6-character text and adds 8, which lands on the third character
    // after its second tab. The checksum case counts 5 back from the end, which falls among the
    // last hex digits before the final line break.
    const std::vector<Case> cases = {
        {"a byte of the header", {"--import", file("h.grovanta", changed(3))}, "not a Grovanta save"},
        {"a byte of a value",
         {"--import", file("v.grovanta", changed(bytes.find("\tGold\t") + 8))},
         "checksum does not match"},
        {"a byte of the checksum",
         {"--import", file("c.grovanta", changed(bytes.size() - 5))},
         "checksum does not match"},
        {"the last line break",
         {"--import", file("n.grovanta", bytes.substr(0, bytes.size() - 1))},
         "incomplete"},
        {"a newer game's file",
         {"--import",
          file("newer.grovanta", newerBody + "sha256\t" + platform::Sha256::Hex(newerBody) + "\n")},
         "written by a newer Grovanta (game 2.0.0) in save format 2"},
        {"garbage", {"--import", file("garbage.grovanta", "\x89PNG\r\n\x1a\n")}, "not a Grovanta save"},
        {"an empty file", {"--import", file("empty.grovanta", "")}, "not a Grovanta save"},
        {"a missing file", {"--import", files.File("missing.grovanta")}, "No such file"},
        {"a folder", {"--import", files.File("folder.grovanta")}, "is not a file"},
        {"an export into a missing folder", {"--export", files.File("missing/x.grovanta")}, "cannot write"},
        {"an export over a folder", {"--export", files.File("folder.grovanta")}, "cannot"},
        {"an export into the data folder", {"--export", data.File("prefs.sqlite3")}, "into the data folder"},
    };
    // Taken once for all the cases: a refusal that changed the folder would also fail the ones
    // after it.
    const auto before = Snapshot(data.Path());
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data-dir", data.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun outcome = RunToTheEnd(args);
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.out, "") << c.name;
        // Needed before the next check: for an empty text, size() - 1 wraps round to npos, which
        // is also what find returns, so silence would pass as one line.
        ASSERT_FALSE(outcome.err.empty()) << c.name;
        // The first line break is the last character, so there is one line and it is complete.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.err.rfind("grovanta: cannot ", 0), 0u) << c.name << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(Snapshot(data.Path()), before) << c.name;
    }

    // Folders that cannot take a game: a file named as the folder, a folder with no game to export.
    struct FolderCase {
        // `says` is a std::string here, unlike in Case, because one text is put together from a
        // folder's path and has to outlive that expression.
        const char* name;
        std::vector<std::string> args;
        std::string says;
    };
    TempFolder empty;
    const std::vector<FolderCase> folders = {
        {"import into a file",
         {"--data-dir", files.File("not-a-folder"), "--import", good},
         "cannot create folder"},
        {"export from a file",
         {"--data-dir", files.File("not-a-folder"), "--export", files.File("x.grovanta")},
         "no Grovanta game"},
        {"export from an empty folder",
         {"--data-dir", empty.Path(), "--export", files.File("x.grovanta")},
         "no Grovanta game in '" + empty.Path() + "' (no prefs.sqlite3)"},
        {"export from no folder",
         {"--data-dir", empty.File("none"), "--export", files.File("x.grovanta")},
         "no such folder"},
    };
    for (const FolderCase& c : folders) {
        const GameRun outcome = RunToTheEnd(c.args);
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
            << c.name << ": " << outcome.err;
    }
    EXPECT_TRUE(fs::is_empty(empty.Path())) << "an export from an empty folder makes nothing there";
    // The three refused exports above all name this file, so one check covers them.
    EXPECT_FALSE(fs::exists(files.File("x.grovanta")));
}

TEST(SaveTransfer, NeitherRunsWhileAGameHoldsTheFolder) {
    TempFolder data, files;
    Play(data.Path());
    ASSERT_EQ(RunToTheEnd({"--data-dir", data.Path(), "--export", files.File("game.grovanta")}).status, 0);
    GameProcess game(Headless(data.Path()));
    // An answered command shows that the game is up and has the folder before the other processes
    // try it.
    ASSERT_EQ(game.Ask("frames 1"), "ok");
    // The game is sent no command between this snapshot and the one after the loop.
    const auto before = Snapshot(data.Path());
    for (const char* mode : {"--export", "--import"}) {
        const GameRun outcome = RunToTheEnd({"--data-dir", data.Path(), mode, files.File("game.grovanta")});
        EXPECT_EQ(outcome.status, 2) << mode;
        // mode[2] is the first letter after the two dashes, 'e' or 'i', and picks the verb. The
        // whole line is compared, including the process number of the game that holds the folder.
        EXPECT_EQ(outcome.err, std::string("grovanta: cannot ") + (mode[2] == 'e' ? "export" : "import") +
                                   ": another Grovanta is already running with the data folder '" +
                                   data.Path() + "' (process " + std::to_string(game.Pid()) + ")\n");
    }
    EXPECT_EQ(Snapshot(data.Path()), before);
    // The running game never noticed.
    EXPECT_EQ(game.Ask("get DataController.gold").substr(0, 20), "12345678901234567890");
    EXPECT_EQ(game.Finish(), 0);
}

// None of these cases names a data folder, and the error text is compared whole, so an extra line
// or a missing line break fails too. An option with no value and one with an empty value after "="
// get different messages.
TEST(SaveTransfer, TheCommandLineTakesOnlyTheFolderBesideThem) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--export", "a", "--import", "b"}, "grovanta: --export and --import exclude each other\n"},
        {{"--export", "a", "--headless"}, "grovanta: --export goes alone, or with --data-dir\n"},
        {{"--import", "a", "--seed", "3"}, "grovanta: --import goes alone, or with --data-dir\n"},
        {{"--export"}, "grovanta: --export needs a value\n"},
        {{"--import="}, "grovanta: --import needs a file name\n"},
    };
    for (const Case& c : cases) {
        const GameRun outcome = RunToTheEnd(c.args);
        EXPECT_EQ(outcome.status, 2) << c.args[0];
        EXPECT_EQ(outcome.err, c.says);
    }
}

}  // namespace
}  // namespace grovanta
