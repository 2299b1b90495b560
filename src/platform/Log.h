#pragma once

#include <string>
#include <vector>

namespace grovanta::platform {

// Writes one diagnostic line: to stderr unless quiet, to the log file if one
// is open (flushed at once, so a crash keeps everything logged before it), and
// to the capture list if a test set one. Line breaks inside the text are
// written as "\n" so one call is always exactly one line.
void LogLine(const std::string& line);
// The same, but never on stderr: for notes meant for whoever reads the log
// file later (a screen object not built yet), not for a terminal.
void LogFileLine(const std::string& line);

namespace Log {

// The log file's name inside the data folder.
inline constexpr const char* kFileName = "grovanta.log";

// Appends to the file at path from now on; false with a reason if it cannot
// be opened, in which case logging goes on without a file.
bool OpenFile(const std::string& path, std::string& error);
void CloseFile();
// Keeps stderr clean, for tests that provoke faults on purpose. Returns the
// previous setting so it can be put back.
bool SetQuiet(bool quiet);
// Every line logged from now on is also appended to lines; nullptr stops.
// Returns the previous capture list.
std::vector<std::string>* SetCapture(std::vector<std::string>* lines);

}  // namespace Log

// Captures and silences the log for the lifetime of the object.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // How many captured lines contain text.
    int CountContaining(const std::string& text) const;

  private:
    std::vector<std::string> lines_;
    std::vector<std::string>* previousCapture_;
    bool previousQuiet_;
};

}  // namespace grovanta::platform
