// The real executable, headless, fed over a pipe the way tools drive it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

// A running `grovanta --headless` with its standard streams on pipes.
class GameProcess {
  public:
    explicit GameProcess(const std::vector<std::string>& args) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            std::vector<char*> argv;
            std::string exe = GROVANTA_EXE;
            argv.push_back(exe.data());
            std::vector<std::string> copies(args);
            for (std::string& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            Finish();
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0) close(fd);
    }

    void Send(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // One answer line, waiting at most a few seconds for it (never a sleep).
    std::string ReadLine() {
        while (true) {
            if (auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
                std::string line = outBuffer_.substr(0, nl);
                outBuffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return "<no answer>";
            char buf[4096];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return "<end of output>";
            outBuffer_.append(buf, static_cast<size_t>(n));
        }
    }
    // Closes standard input and waits for the exit; the exit status.
    int Finish() {
        if (in_ >= 0) close(in_), in_ = -1;
        // Drain both streams so a chatty game never blocks on a full pipe.
        std::string rest;
        bool outOpen = true, errOpen = true;
        while (outOpen || errOpen) {
            pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
            if (poll(p, 2, 20000) <= 0) break;
            char buf[4096];
            for (int i = 0; i < 2; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
                ssize_t n = read(p[i].fd, buf, sizeof buf);
                if (n <= 0) {
                    (i == 0 ? outOpen : errOpen) = false;
                    continue;
                }
                (i == 0 ? outBuffer_ : errText_).append(buf, static_cast<size_t>(n));
            }
        }
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }
    // What is left of standard output after the lines read, and all of standard error.
    const std::string& RemainingOutput() const { return outBuffer_; }
    const std::string& ErrorText() const { return errText_; }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    std::string outBuffer_, errText_;
};

std::vector<std::string> Headless(const std::string& folder) {
    return {"--headless", "--data-dir", folder, "--seed", "3", "--now", "2024-03-01 12:00:00"};
}

TEST(DriverPipe, AnswersEveryLineInOrderAndGoesOnAfterErrors) {
    TempFolder data;
    GameProcess game(Headless(data.Path()));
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

TEST(DriverPipe, WhatWasWrittenIsThereAtTheNextStart) {
    TempFolder data;
    {
        GameProcess first(Headless(data.Path()));
        first.Send("set DataController.Dia 41\nset DataController.gold 5000\n");
        EXPECT_EQ(first.ReadLine(), "ok");
        EXPECT_EQ(first.ReadLine(), "ok");
        // The end of input ends the driver as quit does.
        EXPECT_EQ(first.Finish(), 0);
    }
    GameProcess second(Headless(data.Path()));
    second.Send(
        "get DataController.Dia\nget DataController.gold\ncall BigIntegerCtrl_global.ChangeMoney 5000\n");
    EXPECT_EQ(second.ReadLine(), "41");
    EXPECT_EQ(second.ReadLine(), "5000");
    EXPECT_EQ(second.ReadLine(), "5A");
    EXPECT_EQ(second.Finish(), 0);
}

TEST(DriverPipe, ASecondGameOnTheSameDataFolderSaysSoAndExits2) {
    TempFolder data;
    GameProcess first(Headless(data.Path()));
    first.Send("set DataController.Dia 9\n");
    ASSERT_EQ(first.ReadLine(), "ok");  // the first game is up and holds the folder

    GameProcess second(Headless(data.Path()));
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
        GameProcess game(Headless(data.Path()));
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
    GameProcess game(Headless(data.Path()));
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
