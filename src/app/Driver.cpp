#include "app/Driver.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <istream>
#include <ostream>

#include "app/GameSession.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

namespace {

std::map<std::string, Driver::Command>& Table() {
    // Built on the first call, so a static initialiser in another source file can register a
    // command whatever order the files are initialised in.
    static std::map<std::string, Driver::Command> table;
    return table;
}

// The standard commands go in before anyone else's, so a module may replace one on purpose.
void EnsureStandard() {
    static bool added = false;
    if (added) return;
    // Set before the call below, because AddCommand comes back into this function for each
    // standard command and would otherwise recurse without end.
    added = true;
    AddStandardDriverCommands();
}

Driver::ScreenshotRenderer screenshotRenderer = nullptr;

}  // namespace

Driver::Driver(GameSession& session) : session_(session) { EnsureStandard(); }

void Driver::AddCommand(const std::string& name, Command command) {
    EnsureStandard();
    Table()[name] = std::move(command);
}

void Driver::SetScreenshotRenderer(ScreenshotRenderer renderer) { screenshotRenderer = renderer; }
Driver::ScreenshotRenderer Driver::GetScreenshotRenderer() { return screenshotRenderer; }

const std::map<std::string, Driver::Command>& Driver::Commands() {
    EnsureStandard();
    return Table();
}

// A quote counts only at the start of a word: "a b" in quotes is one word, while x"a b" splits
// into x"a and b". An empty pair of quotes gives an empty word.
bool Driver::Tokenize(const std::string& line, Args& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::string Driver::Answer(const platform::Value& value) {
    if (auto* object = std::get_if<platform::SceneObject*>(&value.v); object && *object) {
        if (auto* label = (*object)->GetComponent<platform::Label>()) return label->text;
    }
    return value.ToText();
}

bool Driver::ChangesTheGame(const Args& words) {
    // Frames and input are a recording's own; these lines change the game
    // between frames, so a recording keeps them and a replay runs them again.
    const std::string& name = words[0];
    if (name == "call" || name == "set" || name == "clock" || name == "restart") return true;
    return name == "pref" && words.size() > 1 && (words[1] == "set" || words[1] == "delete");
}

std::string Driver::Execute(const std::string& line) {
    Args words;
    std::string error;
    if (!Tokenize(line, words, error)) return "error: " + error;
    if (words.empty() || words[0][0] == '#') return "";
    auto it = Commands().find(words[0]);
    if (it == Commands().end()) return "error: unknown command " + words[0] + " (try help)";
    Args args(words.begin() + 1, words.end());
    if (ChangesTheGame(words)) session_.NoteDriverLine(line);
    std::string answer;
    bool done = false;
    try {
        done = it->second(*this, args, answer);
    } catch (const std::exception& e) {
        answer = words[0] + " failed: " + e.what();
    } catch (...) {
        answer = words[0] + " failed";
    }
    // A game imported by the command is in place before the answer.
    session_.RunPendingImport();
    // Whatever the command played or wrote survives a power cut before it is answered.
    session_.Prefs().MakeDurable();
    if (!done) return "error: " + answer;
    // One line per command, whatever the text holds.
    for (char& c : answer)
        if (c == '\n' || c == '\r') c = ' ';
    return answer;
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flag is tested before the read, so the answer to `quit` is still written but no further
    // line is taken from the input.
    while (!finished_ && std::getline(in, line)) {
        Args words;
        std::string ignored;
        // Blank lines and comments go unanswered; every command answers, even with empty text.
        if (Tokenize(line, words, ignored) && (words.empty() || words[0][0] == '#')) continue;
        out << Execute(line) << '\n' << std::flush;
    }
}

void Driver::Run(int in, int stopFd, std::ostream& out) {
    std::string pending;
    bool open = true;
    while (!finished_) {
        // Every whole line read runs before the next wait.
        for (size_t end; !finished_ && (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            Args words;
            std::string ignored;
            if (Tokenize(line, words, ignored) && (words.empty() || words[0][0] == '#')) continue;
            out << Execute(line) << '\n' << std::flush;
        }
        if (finished_) break;
        if (!open) {
            // The last line may have no line break.
            if (!pending.empty()) {
                pending += '\n';
                open = false;
                continue;
            }
            break;
        }
        pollfd waits[2] = {{in, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (poll(waits, stopFd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (stopFd >= 0 && (waits[1].revents & POLLIN)) break;
        if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            open = false;
            continue;
        }
        pending.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace grovanta
