#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace grovanta {

// The game's own time server (grovanta-timeserver, shipped beside the game),
// started by a game in a window when its server address is the default one
// and nothing answers there, so the daily reward moves on without a script
// around the game; it ends with the game, and with it should the game be
// killed. Headless runs, screenshots and tests never start one.
class LocalTimeServer {
  public:
    struct Where {
        std::string program;  // the server's executable
        std::string host;     // the address it listens on, as the game asks it
        int port = 0;
        std::string logFile;  // its standard output and errors, appended
    };
    // Where the default server address puts it: the program beside the
    // running game, 127.0.0.1:8642; its log, timeserver.log, in the --data-dir
    // folder when one is given (`dataDir`), else in $XDG_STATE_HOME/grovanta
    // (~/.local/state/grovanta), as the quick start's script keeps it.
    static Where ForTheDefaultAddress(const std::string& dataDir);
    // The time-server address the window game asks when none is set.
    static bool IsTheDefaultAddress(const std::string& url);

    // Null when something already answers at the address (nothing to do), or
    // with `reason` set when no server could be started (no program there, it
    // ended at once, it did not answer within a few seconds).
    static std::unique_ptr<LocalTimeServer> StartIfNothingAnswers(const Where& where, std::string& reason);
    // Ends the server (SIGTERM, as its own Ctrl-C) and waits for it.
    ~LocalTimeServer();
    LocalTimeServer(const LocalTimeServer&) = delete;
    LocalTimeServer& operator=(const LocalTimeServer&) = delete;

    pid_t Pid() const { return pid_; }
    // True when a TCP connection to host:port is taken within `timeoutMs`.
    static bool Answers(const std::string& host, int port, int timeoutMs);

  private:
    explicit LocalTimeServer(pid_t pid) : pid_(pid) {}
    pid_t pid_;
};

}  // namespace grovanta
