// SIGINT, SIGTERM and SIGHUP end the game as a quit does, headless between
// two driver lines and in the window: a log line naming the signal, the store
// closed (its write-ahead log, kept for the next launch, holds nothing the
// file lacks) and exit status 0; what was set before is there at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/VirtualDisplay.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

// Every row of a preferences file as text, read as SQLite reads it (its
// write-ahead log included, if one lies beside it); empty if it cannot be read.
std::map<std::string, std::string> Rows(const std::string& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                rows[key ? key : ""] =
                    std::to_string(sqlite3_column_int(statement, 1)) + " " + (value ? value : "");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The store was closed as a quit closes it: the file alone, copied without
// its write-ahead log, holds every row the game sees, so nothing is left to
// recover from the log.
void ExpectNothingLeftToRecover(const std::string& folder) {
    TempFolder alone;
    std::filesystem::copy_file(std::filesystem::path(folder) / "prefs.sqlite3",
                               std::filesystem::path(alone.Path()) / "prefs.sqlite3");
    const auto withLog = Rows((std::filesystem::path(folder) / "prefs.sqlite3").string());
    EXPECT_FALSE(withLog.empty());
    EXPECT_EQ(Rows((std::filesystem::path(alone.Path()) / "prefs.sqlite3").string()), withLog);
}

TEST(EndSignals, EachEndsTheHeadlessGameCleanlyBetweenTwoLines) {
    const std::pair<int, const char*> signals[] = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (auto [signal, name] : signals) {
        TempFolder data;
        {
            GameProcess game(HeadlessOn(data.Path()));
            ASSERT_EQ(game.Ask("set DataController.gold 4321"), "ok") << name;
            ASSERT_EQ(kill(game.Pid(), signal), 0);
            // The input stays open: the signal alone ends the game.
            EXPECT_EQ(game.Finish(false), 0) << name << ": " << game.ErrorText();
            EXPECT_NE(game.ErrorText().find(std::string("grovanta: ") + name + " between two driver lines"),
                      std::string::npos)
                << game.ErrorText();
        }
        {
            SCOPED_TRACE(name);
            ExpectNothingLeftToRecover(data.Path());
        }
        GameProcess again(HeadlessOn(data.Path()));
        EXPECT_EQ(again.Ask("get DataController.gold"), "4321") << name;
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(EndSignals, EachEndsTheGameInItsWindowCleanlyWithinFiveSeconds) {
    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb to open a window on (apt-get install xvfb)";
    const std::pair<int, const char*> signals[] = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (auto [signal, name] : signals) {
        SCOPED_TRACE(name);
        TempFolder data;
        {
            GameProcess game({"--data-dir", data.Path(), "--seed", "3", "--set", "timeServerUrl="},
                             {"DISPLAY=" + display.Name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                              "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + data.Path()});
            ASSERT_TRUE(game.WaitForError("window: first frame after")) << game.ErrorText();
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_EQ(kill(game.Pid(), signal), 0);
            EXPECT_EQ(game.Finish(false), 0) << game.ErrorText();
            EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
            EXPECT_NE(game.ErrorText().find(std::string("window: ") + name + "; the game ends"),
                      std::string::npos)
                << game.ErrorText();
        }
        ExpectNothingLeftToRecover(data.Path());
        // The store and the folder's lock were let go: the next start plays on.
        GameProcess again(HeadlessOn(data.Path()));
        EXPECT_EQ(again.Ask("scene"), "Play_01");
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(EndSignals, ALineBeingRunIsAnsweredBeforeTheGameEnds) {
    TempFolder data;
    GameProcess game(HeadlessOn(data.Path()));
    ASSERT_EQ(game.Ask("scene"), "Play_01");
    // Two lines in one write: the signal comes while the first is running
    // or before the second is read; every line the game started is answered.
    game.Send("wait 2\n");
    ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
    EXPECT_EQ(game.Finish(false), 0) << game.ErrorText();
    const std::string rest = game.RemainingOutput();
    EXPECT_TRUE(rest.empty() || rest == "ok\n") << rest;
}

}  // namespace
}  // namespace grovanta
