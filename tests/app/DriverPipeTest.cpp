// The real executable, headless, fed over a pipe the way tools drive it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

TEST(DriverPipe, AnswersEveryLineInOrderAndGoesOnAfterErrors) {
    TempFolder data;
    GameProcess game(HeadlessOn(data.Path()));
    const std::pair<const char*, const char*> script[] = {
        {"scene", "Play_01"},
        {"frames 5", "ok"},
        {"call BigIntegerCtrl_global.ChangeMoney 1234", "1.234A"},
        {"get DataController.ItemRed", "3"},
        {"no such command", "error: unknown command no (try help)"},
        {"set DataController.FeverTimer 14.9", "ok"},
        {"get DataController.FeverTimer", "14.9"},
        {"pref get RedTimer", "14.9"},
        {"set DataController.gold 98765432109876543210", "ok"},
        {"get Nobody.here", "error: unknown class Nobody"},
        {"wait 0.5", "ok"},
        {"restart", "ok"},
        {"get DataController.gold", "98765432109876543210"},
    };
    for (auto [line, answer] : script) {
        game.Send(std::string(line) + "\n");
        EXPECT_EQ(game.ReadLine(), answer) << line;
    }
    // Comments and blank lines get no answer line; quit ends the run at once.
    game.Send("# a note\n\nquit\nscene\n");
    EXPECT_EQ(game.ReadLine(), "ok");
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(game.RemainingOutput(), "");
}

// Every subsystem of the main scene is in the game: no start of the real game
// names a service still missing, in the log or at the terminal. (That a start
// names one that is missing, at every start, is shown with a scene that leaves
// some out: SceneServices.TheLogFileNamesTheNullServicesAtEveryStart.)
TEST(DriverPipe, NoStartNamesAServiceNotInTheGame) {
    TempFolder data;
    GameProcess game(HeadlessOn(data.Path()));
    EXPECT_EQ(game.Ask("frames 2"), "ok");
    EXPECT_EQ(game.Ask("restart"), "ok");
    EXPECT_EQ(game.Finish(), 0);
    const std::string log = ReadBytes(data.File("grovanta.log"));
    EXPECT_NE(log.find("Daily Start"), std::string::npos) << "the log was written at the start: " << log;
    EXPECT_EQ(log.find("services not in this game yet"), std::string::npos) << log;
    EXPECT_EQ(game.ErrorText().find("services not in this game yet"), std::string::npos) << game.ErrorText();
}

TEST(DriverPipe, WhatWasWrittenIsThereAtTheNextStart) {
    TempFolder data;
    {
        GameProcess first(HeadlessOn(data.Path()));
        first.Send("set DataController.Dia 41\nset DataController.gold 5000\n");
        EXPECT_EQ(first.ReadLine(), "ok");
        EXPECT_EQ(first.ReadLine(), "ok");
        // The end of input ends the driver as quit does.
        EXPECT_EQ(first.Finish(), 0);
    }
    GameProcess second(HeadlessOn(data.Path()));
    second.Send(
        "get DataController.Dia\nget DataController.gold\ncall BigIntegerCtrl_global.ChangeMoney 5000\n");
    EXPECT_EQ(second.ReadLine(), "41");
    EXPECT_EQ(second.ReadLine(), "5000");
    EXPECT_EQ(second.ReadLine(), "5A");
    EXPECT_EQ(second.Finish(), 0);
}

// The executable's own store and start, not the test harness's: on a first
// start the daily gifts, due a second in, wait behind the tutorial (and the
// first tree level's picture) and open when it is closed.
TEST(DriverPipe, OnAFirstStartTheDailyGiftsWaitForTheTutorial) {
    for (const char* lang : {"en", "ko"}) {
        TempFolder data;
        std::vector<std::string> args = HeadlessOn(data.Path());
        args.insert(args.end(), {"--lang", lang, "--set", "timeServerUrl="});
        GameProcess game(args);
        const std::pair<const char*, const char*> script[] = {
            {"frames 1", "ok"},
            {"wait 2", "ok"},
            {"shown GM.TutoPanel", "shown"},
            {"shown DailyRewardCtrl.DailyMainPanel", "hidden"},
            // The new level's picture has gone by now; the tutorial alone holds the gifts back.
            {"wait 1", "ok"},
            {"shown DailyRewardCtrl.DailyMainPanel", "hidden"},
            {"call GM.TutoPanel_Off", "ok"},
            {"frames 1", "ok"},
            {"shown DailyRewardCtrl.DailyMainPanel", "shown"},
        };
        for (auto [line, answer] : script) EXPECT_EQ(game.Ask(line), answer) << lang << ": " << line;
        EXPECT_EQ(game.Finish(), 0) << lang;
    }
}

TEST(DriverPipe, ASecondGameOnTheSameDataFolderSaysSoAndExits2) {
    TempFolder data;
    GameProcess first(HeadlessOn(data.Path()));
    first.Send("set DataController.Dia 9\n");
    ASSERT_EQ(first.ReadLine(), "ok");  // the first game is up and holds the folder

    GameProcess second(HeadlessOn(data.Path()));
    EXPECT_EQ(second.Finish(), 2);
    EXPECT_NE(second.ErrorText().find("already running"), std::string::npos) << second.ErrorText();
    EXPECT_NE(second.ErrorText().find(data.Path()), std::string::npos) << second.ErrorText();

    // The first game is untouched by the attempt.
    first.Send("get DataController.Dia\n");
    EXPECT_EQ(first.ReadLine(), "9");
    EXPECT_EQ(first.Finish(), 0);
}

TEST(DriverPipe, ADamagedPreferencesFileIsNamedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"Garbage", std::string(5000, 'Z'), "damaged"},
        {"TextFile", "Gold=100\nDia=5\n", "damaged"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        const std::string file = data.File("prefs.sqlite3");
        WriteBytes(file, c.bytes);
        GameProcess game(HeadlessOn(data.Path()));
        EXPECT_EQ(game.Finish(), 2) << c.name;
        EXPECT_NE(game.ErrorText().find(file), std::string::npos) << c.name << ": " << game.ErrorText();
        EXPECT_NE(game.ErrorText().find(c.reason), std::string::npos) << c.name << ": " << game.ErrorText();
        EXPECT_EQ(ReadBytes(file), c.bytes) << c.name;
        EXPECT_EQ(game.RemainingOutput(), "") << c.name;
    }
}

TEST(DriverPipe, AStoreThatCannotBeOpenedIsNamedWithItsReason) {
    // A folder in the file's place: unlike a file without read rights, this fails for root too.
    TempFolder data;
    const std::string file = data.File("prefs.sqlite3");
    ASSERT_EQ(mkdir(file.c_str(), 0700), 0);
    GameProcess game(HeadlessOn(data.Path()));
    EXPECT_EQ(game.Finish(), 2);
    EXPECT_NE(game.ErrorText().find(file), std::string::npos) << game.ErrorText();
    struct stat info {};
    EXPECT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(DriverPipe, BadCommandLineIsRefusedWithStatus2) {
    TempFolder data;
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--data-dir", data.Path(), "--seed", "minus"},
        {"--headless", "--data-dir", data.Path(), "--now", "yesterday"},
        {"--headless", "--frobnicate"},
        {"--headless", "--screenshot", "x.png"},
    };
    for (const auto& args : cases) {
        GameProcess game(args);
        EXPECT_EQ(game.Finish(), 2) << args.back();
        EXPECT_EQ(game.ErrorText().rfind("grovanta: ", 0), 0u) << game.ErrorText();
    }
}

}  // namespace
}  // namespace grovanta
