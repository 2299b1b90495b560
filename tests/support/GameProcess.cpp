/*
 * Starts the game's executable as a child process with its three standard streams on pipes and
 * talks to it line by line. ReadLine, WaitForError and Finish each poll both output pipes and add
 * what comes to the same two buffers, so text read while waiting for one stream is kept for a
 * later look at the other. ReadLine takes its lines off the front of the output buffer. An exit
 * status of -1 stands for a child not yet waited for; Kill and the destructor go by it.
 * RunToTheEnd puts a whole run together from these steps.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace grovanta {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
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
        // The child must drop its copy of in[1]: while it held a write end of its own input, it
        // would never see the end of that input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        for (const std::string& change : environment) {
            // The first '=' splits name from value, so "A=b=c" sets A to "b=c".
            if (auto eq = change.find('='); eq != std::string::npos)
                setenv(change.substr(0, eq).c_str(), change.c_str() + eq + 1, 1);
            else
                unsetenv(change.c_str());
        }
        // A signal ignored in the parent stays ignored across exec, so the defaults are put back
        // here, before it.
        for (int end : {SIGINT, SIGTERM, SIGHUP}) std::signal(end, SIG_DFL);
        std::vector<char*> argv;
        std::string exe = GROVANTA_EXE;
        argv.push_back(exe.data());
        // argv holds pointers into exe and copies, so both have to stay alive and unchanged until
        // execv.
        std::vector<std::string> copies(args);
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached when execv failed. _exit skips the exit handlers and stream buffers inherited
        // from the test process; 127 is the shell's status for a command not found.
        _exit(127);
    }
    // The parent gives up the child's ends. With a write end of out or err still open here,
    // reading would never reach end of file after the game exits.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && status_ < 0) Kill();
    for (int fd : {in_, out_, err_})
        if (fd >= 0) close(fd);
}

bool GameProcess::Send(const std::string& text) {
    // A pipe may take part of the text, so the next write goes on from what is done.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string GameProcess::ReadLine() {
    bool errOpen = err_ >= 0;
    while (true) {
        // One read may bring several lines or part of one. From "ok\nsh" this returns "ok" and
        // leaves "sh" for the next call.
        if (auto nl = outBuffer_.find('\n'); nl != std::string::npos) {
            std::string line = outBuffer_.substr(0, nl);
            outBuffer_.erase(0, nl + 1);
            return line;
        }
        // Standard error is read too, so a chatty game never blocks on a full pipe.
        pollfd p[2] = {{out_, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
        // The 20 seconds count for one poll: output on either stream starts them afresh.
        if (poll(p, 2, 20000) <= 0) return "<no answer>";
        char buf[4096];
        if (p[1].revents & (POLLIN | POLLHUP)) {
            ssize_t n = read(err_, buf, sizeof buf);
            if (n <= 0)
                errOpen = false;
            else
                errText_.append(buf, static_cast<size_t>(n));
        }
        if (!(p[0].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return "<end of output>";
        outBuffer_.append(buf, static_cast<size_t>(n));
    }
}

bool GameProcess::WaitForError(const std::string& text) {
    bool outOpen = out_ >= 0, errOpen = err_ >= 0;
    while (errText_.find(text) == std::string::npos) {
        if (!errOpen) return false;
        // poll ignores a negative descriptor, so a stream that has ended no longer wakes the loop.
        pollfd p[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {err_, POLLIN, 0}};
        if (poll(p, 2, 20000) <= 0) return false;
        char buf[4096];
        for (int i = 0; i < 2; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(p[i].fd, buf, sizeof buf);
            if (n <= 0)
                (i == 0 ? outOpen : errOpen) = false;
            else
                (i == 0 ? outBuffer_ : errText_).append(buf, static_cast<size_t>(n));
        }
    }
    return true;
}

std::string GameProcess::Ask(const std::string& line) {
    if (!Send(line + "\n")) return "<not sent>";
    return ReadLine();
}

int GameProcess::Finish(bool closeInput) {
    // The -1 keeps the destructor from closing the same descriptor number again.
    if (closeInput && in_ >= 0) close(in_), in_ = -1;
    // Drain both streams so a chatty game never blocks on a full pipe.
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        pollfd p[2] = {{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}};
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
    Wait();
    return status_;
}

void GameProcess::Kill() {
    // Once the child has been waited for, its pid may belong to another process and must not be
    // signalled.
    if (pid_ <= 0 || status_ >= 0) return;
    kill(pid_, SIGKILL);
    Wait();
}

void GameProcess::Wait() {
    if (pid_ <= 0) return;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is reported as a shell does: SIGKILL, number 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

GameRun RunToTheEnd(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    GameProcess game(args, environment);
    GameRun run;
    // Finish comes first, as it is what fills the two buffers copied below.
    run.status = game.Finish();
    run.out = game.RemainingOutput();
    run.err = game.ErrorText();
    return run;
}

std::vector<std::string> HeadlessOn(const std::string& folder, const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--headless", "--data-dir",         folder, "--seed", "3",
                                     "--now",      "2024-03-01 12:00:00"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace grovanta
