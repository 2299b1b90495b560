// A recorded game played again: the same input, clock readings and answers
// from outside give the same game, hash for hash; a changed input gives
// another; a file that is not a whole recording is refused or replayed up to
// its last whole frame, and a replay touches no data folder and no network.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/LocalTimeServer.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/StateHash.h"
#include "platform/TempFolder.h"
#include "scenarios/PlayerSession.h"
#include "support/GameProcess.h"
#include "support/VirtualDisplay.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

// A port of 127.0.0.1 that was free a moment ago.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// The game's own time server on a port of its own, answering its machine's time.
struct TimeServer {
    explicit TimeServer(const TempFolder& folder) : port(FreePort()) {
        std::string reason;
        server = LocalTimeServer::StartIfNothingAnswers(
            {GROVANTA_TIMESERVER_EXE, "127.0.0.1", port, folder.File("timeserver.log")}, reason);
        EXPECT_TRUE(server) << reason;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/Load_Time.php"; }
    int port;
    std::unique_ptr<LocalTimeServer> server;
};

// The trees of the saved board, as x, y and level.
std::vector<std::array<int, 3>> SavedTrees(Harness& game) {
    std::vector<std::array<int, 3>> trees;
    std::istringstream list(game.Command("pref get TileList"));
    for (std::string entry; std::getline(list, entry, ',');) {
        std::array<int, 3> t{};
        if (std::sscanf(entry.c_str(), "%d.%d.%d", &t[0], &t[1], &t[2]) == 3) trees.push_back(t);
    }
    return trees;
}

// Drags one tree onto another of its level, pair after pair, until a merge happened.
bool MergeByHand(Harness& game) {
    const auto trees = SavedTrees(game);
    for (size_t i = 0; i < trees.size(); ++i)
        for (size_t j = 0; j < trees.size(); ++j) {
            if (i == j || trees[i][2] != trees[j][2]) continue;
            session::Drag(game, {float(trees[i][0]), float(trees[i][1])},
                          {float(trees[j][0]), float(trees[j][1])});
            game.Wait(0.3);
            if (SavedTrees(game).size() < trees.size()) return true;
        }
    return false;
}

struct Recorded {
    std::string hash;  // as the recording logged it when the game closed
    std::string text;  // the file
};

// A player's session, recorded: the daily reward on the time server's answer
// (doubled by a video), trees planted with the create button, two merged by
// dragging one onto the other, an upgrade bought, some time of idle income.
Recorded RecordASession(const std::string& file, const std::string& timeServerUrl) {
    std::string error;
    std::unique_ptr<Recorder> recorder = Recorder::Open(file, error);
    EXPECT_TRUE(recorder) << error;
    if (!recorder) return {};
    Harness::Options options = session::Returning([](platform::PreferenceStore& p) {
        p.SetString("WEBSever_Time", "2024-03-01 02:00:00");
        p.SetInt("GetDaily_Grovanta", 0);
        p.SetInt("Seedling_isPurchased", 1);
        p.SetString("Gold", "50000000");
        p.SetInt("DiaCount_", 400);
        p.SetFloat("SoundVolume", 0.35f);
    });
    options.seed = 4242;
    options.dailyPanel = true;  // the game's own start, as a replay has it
    options.settings = {{"timeServerUrl", timeServerUrl}};
    options.observer = recorder.get();
    options.answers = recorder.get();
    Recorded recorded;
    {
        Harness game(options);
        game.Frames(1);
        EXPECT_TRUE(game.SettleRequests());
        game.Wait(1.2);
        EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
        const int blueBefore = std::stoi(game.Command("get DataController.ItemBlue"));
        EXPECT_EQ(game.Command("call DailyRewardCtrl.DailyAdsBtn"), "ok");
        game.Wait(4);  // the video plays and pays
        EXPECT_EQ(game.Command("call DailyRewardCtrl.RewardPanelBtn_OK"), "ok");
        EXPECT_TRUE(game.SettleRequests());
        game.Wait(0.5);
        game.Command("call DailyRewardCtrl.CloseBtn_Close");
        // Day one's five, doubled by the video.
        EXPECT_GT(std::stoi(game.Command("get DataController.ItemBlue")), blueBefore);
        for (int i = 0; i < 4; ++i) session::Plant(game);
        EXPECT_TRUE(MergeByHand(game));
        EXPECT_EQ(game.Command("call UpgradeButton[0].PurchaseUpgrade"), "ok");
        game.Wait(5);
        recorded.hash = recorder->Finish(game.Session());
        EXPECT_EQ(recorded.hash, HashText(StateHash(game.Session())));
    }
    recorded.text = ReadBytes(file);
    return recorded;
}

std::string ReplayText(const std::string& text, std::vector<std::string>& notes, std::string& cut) {
    std::istringstream in(text);
    Recording recording;
    std::string error;
    if (!ReadRecording(in, recording, error)) return "refused: " + error;
    cut = recording.cutShort;
    return ReplayRecording(recording, notes);
}

class RecordReplay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        TimeServer server(*folder_);
        recorded_ = new Recorded(RecordASession(folder_->File("session.grovanta-recording"), server.Url()));
        // The server ends here: a replay must not need it.
    }
    static void TearDownTestSuite() {
        delete recorded_;
        delete folder_;
    }
    static TempFolder* folder_;
    static Recorded* recorded_;
};
TempFolder* RecordReplay::folder_ = nullptr;
Recorded* RecordReplay::recorded_ = nullptr;

TEST_F(RecordReplay, TheFileHoldsTheStartStateEveryFrameItsInputAndTheAnswersFromOutside) {
    const std::string& text = recorded_->text;
    ASSERT_EQ(text.rfind("grovanta-recording 1\nseed 4242\n", 0), 0u) << text.substr(0, 200);
    for (const char* part :
         {"\npref \"Gold\" string \"50000000\"\n", "\npref \"DiaCount_\" int 400\n",
          "\npref \"SoundVolume\" float 0.35\n",
          "\nsetting \"timeServerUrl\" \"http://127.0.0.1:", "\nstart 2024-03-01T12:00:00.0000000\n",
          "\nframe 1 0.016666666666666666 ", "\ndown ", "\nmove ", "\nup ", "\nhttp 1 ", " 200 1 \"",
          "\nanswer video-reward \"1\"\n", "\ndriver \"call UpgradeButton[0].PurchaseUpgrade\"\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.substr(text.size() - 21), "end " + recorded_->hash + "\n");
}

TEST_F(RecordReplay, AReplayEndsWithTheHashTheRecordingLogged) {
    std::vector<std::string> notes;
    std::string cut;
    EXPECT_EQ(ReplayText(recorded_->text, notes, cut), recorded_->hash);
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(cut, "");
}

// The first press on the create button lands beside it, the time server
// says another year, a frame takes longer, a video pays nothing: each is
// another game.
TEST_F(RecordReplay, AChangedInputOrAnswerGivesAnotherGame) {
    struct Change {
        const char* what;
        std::string from, to;
    };
    const std::string& text = recorded_->text;
    auto lineAt = [&](size_t at) { return text.substr(at, text.find('\n', at + 1) - at); };
    const size_t down = text.find("\ndown ");
    const size_t http = text.find("\nhttp 1 ");
    const size_t frame = text.find("\nframe 100 ");
    ASSERT_NE(down, std::string::npos);
    ASSERT_NE(http, std::string::npos);
    ASSERT_NE(frame, std::string::npos);
    const size_t year = text.find(" 200 1 \"", http) + 8;
    std::string slowFrame = lineAt(frame);
    slowFrame.replace(slowFrame.find(" 0.01666"), 21, " 0.5");
    const Change changes[] = {
        {"a press moved", lineAt(down), "\ndown 5 5"},
        {"the server's year", lineAt(http), lineAt(http).replace(year - http, 4, "2031")},
        {"a frame longer", lineAt(frame), slowFrame},
        {"a video's reward", "\nanswer video-reward \"1\"", "\nanswer video-reward \"0\""},
    };
    for (const Change& c : changes) {
        std::string changed = text;
        const size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        changed.replace(at, c.from.size(), c.to);
        std::vector<std::string> notes;
        std::string cut;
        const std::string hash = ReplayText(changed, notes, cut);
        EXPECT_EQ(hash.size(), 16u) << c.what << ": " << hash;
        EXPECT_NE(hash, recorded_->hash) << c.what;
    }
}

// A game that crashed leaves whole frames and perhaps one cut short: the
// replay plays up to the last whole frame and says where the file ends.
TEST_F(RecordReplay, AFileCutShortReplaysUpToItsLastWholeFrame) {
    const std::string& text = recorded_->text;
    // A frame with lines of its own, well inside the file.
    size_t frame = text.find("\nframe ", text.size() / 2);
    while (frame != std::string::npos && text.compare(text.find('\n', frame + 1) - 2, 2, " 0") == 0)
        frame = text.find("\nframe ", frame + 1);
    ASSERT_NE(frame, std::string::npos);
    const std::string whole = text.substr(0, frame + 1);
    const size_t firstLineEnd = text.find('\n', frame + 1);
    std::vector<std::string> notes;
    std::string cut;
    const std::string expected = ReplayText(whole, notes, cut);
    ASSERT_EQ(expected.size(), 16u) << expected;
    EXPECT_EQ(cut, "");  // a file of whole frames without its end: the game was killed between frames
    EXPECT_NE(expected, recorded_->hash);
    struct Cut {
        const char* where;
        size_t length;
        const char* says;
    };
    const Cut cuts[] = {
        {"after the frame's own line", firstLineEnd + 1, "it ends inside frame"},
        {"inside the frame's own line", frame + 8, "its last line is cut off"},
        {"inside a line of the frame", firstLineEnd + 3, "it ends inside frame"},
    };
    for (const Cut& c : cuts) {
        std::string said;
        EXPECT_EQ(ReplayText(text.substr(0, c.length), notes, said), expected) << c.where;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.where << ": " << said;
    }
}

TEST(RecordReplayRefusals, AFileThatIsNotAWholeRecordingOfThisVersionIsRefusedWithOneLine) {
    TempFolder folder;
    const std::string head =
        "grovanta-recording 1\nseed 1\nlanguage \"en\"\nstart 2024-03-01T12:00:00.0000000\n";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"not a recording", "hello\n", "not a recording"},
        {"a newer version", "grovanta-recording 2\nseed 1\n", "version 2; this game reads version 1"},
        {"cut before its start", "grovanta-recording 1\nseed 1\n", "before its start"},
        {"an unknown line", head + "jump 3\nend 0\n", "line 5: an unknown line \"jump\""},
        {"a bad frame", head + "frame 1 zero 2024-03-01T12:00:00.0000000 0\n", "line 5: a frame line"},
        {"a frame out of order", head + "frame 2 0.1 2024-03-01T12:00:00.0000000 0\n",
         "frame 2 follows frame 0"},
        {"a bad line inside a frame", head + "frame 1 0.1 2024-03-01T12:00:00.0000000 1\ndown x 3\n",
         "line 6: a line of frame 1"},
        {"an open quote", head + "driver \"call\n", "line 5: a text without its closing quote"},
        {"a stored int too large", "grovanta-recording 1\npref \"A\" int 4294967296\n",
         "line 2: a pref line"},
    };
    for (const Case& c : cases) {
        const std::string file = folder.File("case.txt");
        WriteBytes(file, c.text);
        std::ostringstream out, err;
        EXPECT_EQ(RunReplay(file, out, err), 2) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
        const std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunReplay(folder.File("no such file"), out, err), 2);
    EXPECT_NE(err.str().find("cannot read the recording"), std::string::npos) << err.str();
}

// The executables as a player and a bug report use them: --record headless
// logs the hash, --replay prints it as its last line, in a home with no game
// data, and leaves none behind.
TEST(RecordReplayCommandLine, TheReplayOfAHeadlessRecordingPrintsItsHashAndTouchesNoDataFolder) {
    TempFolder folder;
    const std::string file = folder.File("bug.grovanta-recording");
    std::string logged;
    {
        GameProcess game({"--headless", "--data-dir", folder.File("data"), "--seed", "9", "--now",
                          "2024-03-01 12:00:00", "--set", "timeServerUrl=", "--record", file});
        EXPECT_EQ(game.Ask("pref set Gold string 90000000"), "ok");
        EXPECT_EQ(game.Ask("wait 3"), "ok");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(game.Ask("tap 360 765"), "ok");
            EXPECT_EQ(game.Ask("wait 0.5"), "ok");
        }
        EXPECT_EQ(game.Ask("key Escape"), "ok");
        EXPECT_EQ(game.Ask("call UpgradeButton[1].PurchaseUpgrade"), "ok");
        EXPECT_EQ(game.Ask("wait 2"), "ok");
        EXPECT_EQ(game.Finish(), 0);
        const std::string& err = game.ErrorText();
        const size_t at = err.find("state hash: ");
        ASSERT_NE(at, std::string::npos) << err;
        logged = err.substr(at + 12, 16);
    }
    const std::string home = folder.File("home");
    std::filesystem::create_directories(home);
    const GameRun replay = RunToTheEnd(
        {"--replay", file}, {"HOME=" + home, "XDG_DATA_HOME=" + home + "/data",
                             "XDG_CONFIG_HOME=" + home + "/config", "XDG_STATE_HOME=" + home + "/state"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    std::string out = replay.out;
    ASSERT_FALSE(out.empty());
    out.pop_back();
    EXPECT_EQ(out.substr(out.rfind('\n') + 1), logged) << out;
    EXPECT_FALSE(std::filesystem::exists(home + "/data")) << "the replay made a data folder";
    EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/grovanta"));
}

// Until the file holds `text`, for at most ten seconds (the window game writes it as it plays).
bool FileGets(const std::string& file, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        if (ReadBytes(file).find(text) != std::string::npos) return true;
        poll(nullptr, 0, 50);
    }
    return false;
}

// The game in its real window, on the system's clock and its measured frames,
// recorded while a click on the create button, a turn of the wheel and the
// back key come through the display; its replay gives the hash it logged.
TEST(RecordReplayWindow, AWindowRecordingOfClicksAndKeysReplaysToTheHashItLogged) {
    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb to open a window on (apt-get install xvfb)";
    if (std::system("xdotool --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xdotool to click in the window (apt-get install xdotool)";
    TempFolder folder;
    const std::string file = folder.File("window.grovanta-recording");
    std::string logged;
    {
        GameProcess game(
            {"--data-dir", folder.File("data"), "--seed", "3", "--set", "timeServerUrl=", "--record", file},
            {"DISPLAY=" + display.Name(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
             "XDG_CONFIG_HOME=" + folder.Path()});
        ASSERT_TRUE(game.WaitForError("window: first frame after")) << game.ErrorText();
        // Past the tutorial's first panel a click lands on the board's create button.
        const std::string xdotool =
            "DISPLAY=" + display.Name() +
            " xdotool search --sync --name . windowfocus --sync %1 mousemove --window %1 ";
        EXPECT_EQ(std::system((xdotool + "360 765 click 1 click 4 key Escape >/dev/null 2>&1").c_str()), 0);
        EXPECT_TRUE(FileGets(file, "\nkeyup \"Escape\"")) << ReadBytes(file).substr(0, 2000);
        ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
        EXPECT_EQ(game.Finish(false), 0) << game.ErrorText();
        const std::string& err = game.ErrorText();
        const size_t at = err.find("state hash: ");
        ASSERT_NE(at, std::string::npos) << err;
        logged = err.substr(at + 12, 16);
    }
    const std::string text = ReadBytes(file);
    for (const char* part : {"\nads-close-by-themselves 0\n", "\ndown ", "\nup ", "\nwheel 1\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    GameProcess replay({"--replay", file});
    EXPECT_EQ(replay.Finish(), 0) << replay.ErrorText();
    std::string out = replay.RemainingOutput();
    ASSERT_FALSE(out.empty());
    out.pop_back();
    EXPECT_EQ(out.substr(out.rfind('\n') + 1), logged) << replay.ErrorText();
}

}  // namespace
}  // namespace grovanta
