#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace grovanta {

// The real executable (`grovanta` with the given arguments, e.g.
// "--headless ...") with its standard streams on pipes, driven the way a tool
// drives it: a line in, one answer line out. Every wait is bounded by a poll
// timeout, never a sleep.
class GameProcess {
  public:
    // environment: changes to the test's own for the game, "NAME=VALUE" to
    // set one, a bare "NAME" to remove it. The game starts with SIGINT,
    // SIGTERM and SIGHUP at their defaults, as from a terminal, however the
    // tests were started.
    explicit GameProcess(const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});
    // Kills a game that has not finished yet.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Writes text to standard input; false if it could not all be written.
    bool Send(const std::string& text);
    // One answer line, waiting at most a few seconds for it.
    std::string ReadLine();
    // Reads standard error (and drains standard output) until it holds text;
    // false when the game ended or twenty seconds passed first.
    bool WaitForError(const std::string& text);
    // Sends one command line and reads its answer.
    std::string Ask(const std::string& line);
    // Closes standard input (unless told not to: the game is to end by
    // itself) and waits for the exit; the exit status.
    int Finish(bool closeInput = true);
    pid_t Pid() const { return pid_; }
    // As the system kills an app: no quit, no chance to write anything more.
    void Kill();
    // What is left of standard output after the lines read, and all of standard error read so far.
    const std::string& RemainingOutput() const { return outBuffer_; }
    const std::string& ErrorText() const { return errText_; }

  private:
    void Wait();

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    std::string outBuffer_, errText_;
};

// A run of the game to its end with nothing on standard input, as a
// command-line tool runs: its exit status and all it wrote on each stream.
struct GameRun {
    int status = -1;
    std::string out, err;
};
GameRun RunToTheEnd(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The arguments of a headless game on `folder` with the tests' seed and start
// time, followed by `more`.
std::vector<std::string> HeadlessOn(const std::string& folder, const std::vector<std::string>& more = {});

}  // namespace grovanta
