// The real executable on a saved game in trouble: a save file that holds
// nothing, a row of the wrong type, a disk that stops taking writes. The game
// starts and plays in each case, says what the player must know once, and
// loses nothing it could keep.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/PrefsFile.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

std::vector<std::string> Headless(const std::string& folder) { return HeadlessOn(folder, {"--lang", "en"}); }

// A file in the store's place that holds no game: it is kept beside the new
// one, byte for byte, the log says so, and the player is told once.
TEST(SavedGameTrouble, ASaveFileThatHoldsNoGameIsKeptAsideAndThePlayerToldOnce) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"ZeroBytes", [](const std::string& file) { WriteBytes(file, ""); }, "zero bytes"},
        {"NoTable", [](const std::string& file) { RunSql(file, "PRAGMA user_version = 3"); }, "no table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const std::string file = data.File("prefs.sqlite3");
        c.make(file);
        const std::string before = ReadBytes(file);
        {
            GameProcess game(Headless(data.Path()));
            EXPECT_EQ(game.Ask("frames 2"), "ok");
            EXPECT_EQ(game.Ask("shown Notice.gameObject"), "shown");
            EXPECT_EQ(game.Ask("get Notice.text"), "The saved game was empty, so a new game begins");
            EXPECT_EQ(game.Ask("set DataController.Dia 12"), "ok");
            EXPECT_EQ(game.Ask("restart"), "ok");
            EXPECT_EQ(game.Ask("frames 2"), "ok");
            EXPECT_EQ(game.Ask("shown Notice.gameObject"), "hidden") << "said once, not at a relaunch";
            EXPECT_EQ(game.Finish(), 0);
        }
        EXPECT_EQ(ReadBytes(file + ".empty"), before);
        const std::string log = ReadBytes(data.File("grovanta.log"));
        EXPECT_NE(log.find("held no saved game (" + std::string(c.logged) + "); it is kept as '" + file +
                           ".empty'"),
                  std::string::npos)
            << log;
        // The new game is the one kept: the next start reads it without a word.
        GameProcess again(Headless(data.Path()));
        EXPECT_EQ(again.Ask("get DataController.Dia"), "12");
        EXPECT_EQ(again.Ask("frames 2"), "ok");
        EXPECT_EQ(again.Ask("shown Notice.gameObject"), "hidden");
        EXPECT_EQ(again.Finish(), 0);
        EXPECT_FALSE(std::filesystem::exists(file + ".empty2"));
    }
}

// A row whose value contradicts its type costs that one value: the game
// starts (it ended with status 2 before), and the row is kept aside.
TEST(SavedGameTrouble, ARowOfTheWrongTypeCostsOnlyItsValue) {
    TempFolder data;
    {
        GameProcess first(Headless(data.Path()));
        EXPECT_EQ(first.Ask("set DataController.Dia 41"), "ok");
        EXPECT_EQ(first.Ask("set DataController.gold 5000"), "ok");
        EXPECT_EQ(first.Finish(), 0);
    }
    RunSql(data.File("prefs.sqlite3"), "UPDATE prefs SET value = 'many' WHERE key = 'DiaCount_'");
    GameProcess game(Headless(data.Path()));
    EXPECT_EQ(game.Ask("get DataController.gold"), "5000");
    EXPECT_EQ(game.Ask("get DataController.Dia"), "0");
    EXPECT_EQ(game.Ask("pref get DiaCount_.unread"), "many");
    EXPECT_EQ(game.Finish(), 0);
    const std::string log = ReadBytes(data.File("grovanta.log"));
    EXPECT_NE(log.find("key \"DiaCount_\" is an int but holds text \"many\""), std::string::npos) << log;
}

// A disk that stops taking writes: here a file-size limit of one byte, set on
// the running game as the shell's ulimit would, which makes every write of
// the store fail as a full disk does. The game plays on, says once that
// progress cannot be saved, tries again on its own, and once there is room
// everything is on the disk: a kill then loses nothing.
TEST(SavedGameTrouble, AFullDiskIsSaidOnceAndEverythingIsSavedOnceThereIsRoom) {
    TempFolder data;
    std::vector<std::string> args = Headless(data.Path());
    GameProcess game(args);
    EXPECT_EQ(game.Ask("frames 2"), "ok");
    EXPECT_EQ(game.Ask("call GM.TutoPanel_Off"), "ok");
    rlimit limit{};
    ASSERT_EQ(prlimit(game.Pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
    const rlimit full{1, limit.rlim_max};
    ASSERT_EQ(prlimit(game.Pid(), RLIMIT_FSIZE, &full, nullptr), 0);

    EXPECT_EQ(game.Ask("set DataController.Dia 77"), "ok") << "the driver answers every line";
    EXPECT_EQ(game.Ask("frames 1"), "ok");
    EXPECT_EQ(game.Ask("get Notice.text"), "Progress cannot be saved until there is room on the disk");
    EXPECT_EQ(game.Ask("shown Notice.gameObject"), "shown");
    EXPECT_EQ(game.Ask("wait 7"), "ok");
    EXPECT_EQ(game.Ask("shown Notice.gameObject"), "hidden");
    // Still no room: more play, more refused writes, and no second message.
    EXPECT_EQ(game.Ask("set DataController.gold 123456"), "ok");
    EXPECT_EQ(game.Ask("wait 12"), "ok");
    EXPECT_EQ(game.Ask("shown Notice.gameObject"), "hidden");
    EXPECT_EQ(game.Ask("get DataController.Dia"), "77");

    ASSERT_EQ(prlimit(game.Pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    EXPECT_EQ(game.Ask("wait 5"), "ok");
    EXPECT_EQ(game.Ask("get Notice.text"), "Progress is saved again");
    EXPECT_EQ(game.Ask("shown Notice.gameObject"), "shown");
    const std::string gold = game.Ask("get DataController.gold");
    game.Kill();

    GameProcess after(Headless(data.Path()));
    EXPECT_EQ(after.Ask("get DataController.Dia"), "77");
    const std::string goldAfter = after.Ask("get DataController.gold");
    EXPECT_GE(std::stoull(goldAfter), 123456u) << goldAfter;
    EXPECT_LE(std::stoull(goldAfter), std::stoull(gold)) << "no more than was earned";
    EXPECT_EQ(after.Finish(), 0);
    const std::string log = ReadBytes(data.File("grovanta.log"));
    EXPECT_NE(log.find("all changes are saved in"), std::string::npos) << log;
}

}  // namespace
}  // namespace grovanta
