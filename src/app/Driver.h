#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace grovanta::platform {
class Engine;
}

namespace grovanta {

class GameSession;

// The headless driver: one command per line in, one answer line out. A bad
// line answers "error: <reason>" and the driver goes on; only `quit` or the
// end of the input stops it. The commands are documented in docs/driver.md.
class Driver {
  public:
    using Args = std::vector<std::string>;
    // A command: true with its answer, or false with the reason of an error
    // (without the "error: " prefix, which the driver adds).
    using Command = std::function<bool(Driver& driver, const Args& args, std::string& answer)>;

    explicit Driver(GameSession& session);

    // Adds or replaces a command for every driver, e.g. from a static
    // initialiser in the file that owns it: Driver::AddCommand("tile", ...).
    static void AddCommand(const std::string& name, Command command);
    static const std::map<std::string, Command>& Commands();

    // What draws a frame into a PNG for `screenshot`: the window side, which
    // main (or a test of pictures) hands over. Without one the command says so,
    // and the headless game needs no window library at all.
    using ScreenshotRenderer = bool (*)(platform::Engine& engine, const std::string& file,
                                        std::string& error);
    static void SetScreenshotRenderer(ScreenshotRenderer renderer);
    static ScreenshotRenderer GetScreenshotRenderer();

    // Runs one line; the answer line without its line break. Empty lines and
    // lines starting with '#' are not commands and answer nothing ("").
    std::string Execute(const std::string& line);
    // Reads commands until `quit` or the end of input, flushing each answer.
    void Run(std::istream& in, std::ostream& out);
    // The same from a descriptor, ending between two lines also when
    // `stopFd` (if not -1) becomes readable: an end signal came.
    void Run(int in, int stopFd, std::ostream& out);
    bool Finished() const { return finished_; }
    void Finish() { finished_ = true; }

    GameSession& Session() { return session_; }

    // Splits a line into words; "double quotes" keep spaces inside one word.
    static bool Tokenize(const std::string& line, Args& words, std::string& error);
    // A line (its words) that changes the game between frames, other than by
    // frames or input: what a recording keeps of the driver.
    static bool ChangesTheGame(const Args& words);
    // How a value reads to tools: a label's text for an object carrying one,
    // else shown/hidden for objects, plain numbers and flags otherwise.
    static std::string Answer(const platform::Value& value);

  private:
    GameSession& session_;
    bool finished_ = false;
};

// The standard commands (frames, call, get, pref, ...); Driver's table starts with them.
void AddStandardDriverCommands();

}  // namespace grovanta
