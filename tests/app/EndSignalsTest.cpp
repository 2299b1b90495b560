// SIGINT, SIGTERM and SIGHUP end the headless game between two driver lines
// as a quit does: a log line naming the signal, the store closed (no -wal
// file left) and exit status 0; what was set before is there at the next start.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"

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
