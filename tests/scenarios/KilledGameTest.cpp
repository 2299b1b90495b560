// The real game, killed in the middle of play and launched again on the same
// data folder: everything the player had is there, as a phone that kills an
// app in the background expects.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/TempFolder.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

// `grovanta --headless` on pipes, answering one line per command.
class Game {
  public:
    explicit Game(const std::string& folder) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            std::vector<std::string> args = {GROVANTA_EXE, "--headless", "--data-dir", folder,
                                             "--seed",     "5",          "--now",      "2024-03-01 12:00:00",
                                             "--lang",     "en"};
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Game() {
        Kill();
        for (int fd : {in_, out_})
            if (fd >= 0) close(fd);
    }
    // The answer to one command line (waits for it; never sleeps).
    std::string Ask(const std::string& line) {
        const std::string text = line + "\n";
        if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "<not sent>";
        while (true) {
            if (size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string answer = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return answer;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return "<no answer>";
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return "<end of output>";
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // As the system kills an app: no quit, no chance to write anything more.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

TEST(KilledGame, ALaunchAfterAKillFindsEverythingThePlayerHad) {
    TempFolder data;
    std::vector<std::pair<std::string, std::string>> kept;
    const char* reads[] = {"pref get TileList",
                           "get DataController.Dia",
                           "get DataController.ItemBlue",
                           "get DataController.maxAllTree",
                           "get CamZoomInOut.Camcount",
                           "get Language_Ctrl.LanguageCode",
                           "get DataController.TreeLevelInt",
                           "get UIManager.goldPerSecDisplayer"};
    std::string gold;
    {
        Game game(data.Path());
        for (const char* line :
             {"call GM.TutoPanel_Off", "set DataController.Dia 12", "set DataController.gold 900"}) {
            ASSERT_EQ(game.Ask(line), "ok") << line;
        }
        // Planting, a merge by hand, an upgrade, an exchange, a zoom and a language.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(game.Ask("call TreeCoolMaker.TreeCoolMake"), "ok");
            ASSERT_EQ(game.Ask("wait 0.3"), "ok");
        }
        const std::string from = game.Ask("tile 3 3"), to = game.Ask("tile 4 4");
        for (const std::string& line : std::vector<std::string>{"down " + from, "frames 1", "move " + to,
                                                                "frames 1", "up " + to, "frames 1"})
            ASSERT_EQ(game.Ask(line), "ok") << line;
        for (const char* line :
             {"call UpgradeButton[0].PurchaseUpgrade", "call DiaTransfer.TransferOpen",
              "call DiaTransfer.BlueBtnx10", "call DiaTransfer.BlueBtnDia", "call CamZoomInOut.ZoomInBtn",
              "call Language_Ctrl.LanguageChoice_Spanish", "wait 2"})
            ASSERT_EQ(game.Ask(line), "ok") << line;
        for (const char* line : reads) kept.emplace_back(line, game.Ask(line));
        gold = game.Ask("get DataController.gold");
        ASSERT_NE(kept[0].second.find("4.4.2"), std::string::npos)
            << "the merge is on the board: " << kept[0].second;
        ASSERT_EQ(kept[1].second, "2") << "ten diamonds went into blue potions";
        ASSERT_EQ(kept[2].second, "10");
        game.Kill();
    }
    Game again(data.Path());
    EXPECT_EQ(again.Ask("frames 2"), "ok") << "the folder of a killed game opens again";
    for (const auto& [line, answer] : kept) EXPECT_EQ(again.Ask(line), answer) << line;
    const std::string now = again.Ask("get DataController.gold");
    EXPECT_TRUE(now.size() > gold.size() || (now.size() == gold.size() && now >= gold))
        << now << " < " << gold;
}

}  // namespace
}  // namespace grovanta
