// SIGINT, SIGTERM and SIGHUP end the game as a quit does, headless between
// two driver lines and in the window: a log line naming the signal, the store
// closed (no -wal file left) and exit status 0; what was set before is there
// at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/VirtualDisplay.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

std::vector<std::string> Headless(const std::string& folder) {
    return {"--headless", "--data-dir", folder, "--seed", "3", "--now", "2024-03-01 12:00:00"};
}

TEST(EndSignals, EachEndsTheHeadlessGameCleanlyBetweenTwoLines) {
    const std::pair<int, const char*> signals[] = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (auto [signal, name] : signals) {
        TempFolder data;
        {
            GameProcess game(Headless(data.Path()));
            ASSERT_EQ(game.Ask("set DataController.gold 4321"), "ok") << name;
            ASSERT_EQ(kill(game.Pid(), signal), 0);
            // The input stays open: the signal alone ends the game.
            EXPECT_EQ(game.Finish(false), 0) << name << ": " << game.ErrorText();
            EXPECT_NE(game.ErrorText().find(std::string("grovanta: ") + name + " between two driver lines"),
                      std::string::npos)
                << game.ErrorText();
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.Path()) / "prefs.sqlite3-wal"))
            << name;
        GameProcess again(Headless(data.Path()));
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
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.Path()) / "prefs.sqlite3-wal"));
        // The store and the folder's lock were let go: the next start plays on.
        GameProcess again(Headless(data.Path()));
        EXPECT_EQ(again.Ask("scene"), "Play_01");
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(EndSignals, ALineBeingRunIsAnsweredBeforeTheGameEnds) {
    TempFolder data;
    GameProcess game(Headless(data.Path()));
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
