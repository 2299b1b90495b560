#pragma once

// An X server of the test's own, in memory (Xvfb), for a real window: the
// offscreen video driver is no display to the game. Xvfb picks a free
// display and says which on a pipe once it takes clients.

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace grovanta {

class VirtualDisplay {
  public:
    VirtualDisplay() {
        int said[2];
        if (pipe2(said, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = dup(said[1]);  // not closed on exec: Xvfb writes the number there
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string number = std::to_string(fd);
            execlp("Xvfb", "Xvfb", "-displayfd", number.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "800x1400x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(said[1]);
        std::string text;
        for (;;) {
            pollfd p{said[0], POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) break;
            char buffer[32];
            const ssize_t got = read(said[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
            if (text.find('\n') != std::string::npos) break;
        }
        close(said[0]);
        if (auto nl = text.find('\n'); nl != std::string::npos && nl > 0)
            name_ = std::string(":").append(text, 0, nl);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when no Xvfb started.
    const std::string& Name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace grovanta
