#include "platform/Log.h"

#include <fcntl.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace grovanta::platform {
namespace {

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

// The log file, on a descriptor of our own rather than spdlog's file sink: that
// one creates missing folders, waits 5 x 10 ms before it admits a file cannot be
// opened, and leaves the file open in the browser the game starts. Each line
// goes out in one write() unless the kernel takes it in parts; O_APPEND puts it
// at the end even if another process appends too.
class AppendFileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    // Takes fd (or -1 for none) and closes the one before.
    void Replace(int fd) {
        std::lock_guard lock(mutex_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (fd_ < 0) return;
        spdlog::memory_buf_t text;
        formatter_->format(msg, text);
        const char* data = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t written = ::write(fd_, data, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                return;
            }
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    // Nothing is held back: every line is in the file once write() returns.
    void flush_() override {}

    int fd_ = -1;
};

// Hands each line, without its line break, to the list a test is reading.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<std::string>* Replace(std::vector<std::string>* lines) {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, lines);
    }

  private:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (lines_) lines_->emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

    std::vector<std::string>* lines_ = nullptr;
};

// Two loggers over the same sinks: one for every line, one that leaves the
// terminal out. Web requests finish on their own thread and may log from there;
// every sink locks for itself. Never destroyed, so a line logged while the
// program ends still has somewhere to go.
struct Sinks {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> terminal =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<AppendFileSink> file = std::make_shared<AppendFileSink>();
    std::shared_ptr<spdlog::logger> everywhere = MakeLogger({capture, terminal, file});
    std::shared_ptr<spdlog::logger> fileOnly = MakeLogger({capture, file});

    static std::shared_ptr<spdlog::logger> MakeLogger(spdlog::sinks_init_list sinks) {
        auto logger = std::make_shared<spdlog::logger>("grovanta", sinks);
        // The line as given, nothing before it, and on disk before LogLine returns.
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
        return logger;
    }
};

Sinks& TheSinks() {
    static Sinks* sinks = new Sinks;
    return *sinks;
}

}  // namespace

void LogLine(const std::string& line) { TheSinks().everywhere->log(spdlog::level::info, OneLine(line)); }

void LogFileLine(const std::string& line) { TheSinks().fileOnly->log(spdlog::level::info, OneLine(line)); }

namespace Log {

bool OpenFile(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open log file '" + path + "': " + std::strerror(errno);
        return false;
    }
    TheSinks().file->Replace(fd);
    return true;
}

void CloseFile() { TheSinks().file->Replace(-1); }

bool SetQuiet(bool value) {
    spdlog::sinks::sink& terminal = *TheSinks().terminal;
    const bool wasQuiet = terminal.level() == spdlog::level::off;
    terminal.set_level(value ? spdlog::level::off : spdlog::level::trace);
    return wasQuiet;
}

std::vector<std::string>* SetCapture(std::vector<std::string>* lines) {
    return TheSinks().capture->Replace(lines);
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
