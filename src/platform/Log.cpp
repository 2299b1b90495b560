#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace grovanta::platform {
namespace {

// Web requests finish on their own thread and may log from there.
std::mutex logMutex;
int fileDescriptor = -1;
bool quiet = false;
std::vector<std::string>* capture = nullptr;

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size() + 1);
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

// The line goes out in one write() unless the kernel takes it in parts;
// O_APPEND puts it at the end even if another process appends too.
void WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

// One line to the capture list, stderr (where `toTerminal` and not quiet) and the log file.
void Write(const std::string& line, bool toTerminal) {
    std::string text = OneLine(line);
    std::lock_guard lock(logMutex);
    if (capture) capture->push_back(text);
    text += '\n';
    if (toTerminal && !quiet) WriteAll(STDERR_FILENO, text);
    if (fileDescriptor >= 0) WriteAll(fileDescriptor, text);
}

}  // namespace

void LogLine(const std::string& line) { Write(line, true); }

void LogFileLine(const std::string& line) { Write(line, false); }

namespace Log {

bool OpenFile(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open log file '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::lock_guard lock(logMutex);
    if (fileDescriptor >= 0) ::close(fileDescriptor);
    fileDescriptor = fd;
    return true;
}

void CloseFile() {
    std::lock_guard lock(logMutex);
    if (fileDescriptor >= 0) ::close(fileDescriptor);
    fileDescriptor = -1;
}

bool SetQuiet(bool value) {
    std::lock_guard lock(logMutex);
    return std::exchange(quiet, value);
}

std::vector<std::string>* SetCapture(std::vector<std::string>* lines) {
    std::lock_guard lock(logMutex);
    return std::exchange(capture, lines);
}

}  // namespace Log

ScopedLogCapture::ScopedLogCapture()
    : previousCapture_(Log::SetCapture(&lines_)), previousQuiet_(Log::SetQuiet(true)) {}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetCapture(previousCapture_);
    Log::SetQuiet(previousQuiet_);
}

int ScopedLogCapture::CountContaining(const std::string& text) const {
    int count = 0;
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace grovanta::platform
