/*
 * Sends lines through the log and checks what comes out at its three ends: the capture, the file
 * and stderr. A ScopedLogCapture takes lines while it lives and needs no file, so some tests open
 * none. The open file and the quiet setting outlast a single test, so a test that changes them
 * puts them back before it ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

TEST(Log, CaptureReceivesEachLine) {
    ScopedLogCapture log;
    LogLine("preferences: could not write key 'Gold'");
    LogLine("second");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"preferences: could not write key 'Gold'", "second"}));
    EXPECT_EQ(log.CountContaining("'Gold'"), 1);
}

TEST(Log, LineBreaksStayInsideOneLine) {
    ScopedLogCapture log;
    LogLine("key 'A\nB'\r");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"key 'A\\nB'\\r"}));
}

// Braces and percent signs are text, not a format to fill in.
TEST(Log, TextIsWrittenAsGiven) {
    testing::TempFolder folder;
    std::string path = folder.File(Log::kFileName);
    ScopedLogCapture log;
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    LogLine("key '{}' {0} {:d} %v 100%");
    Log::CloseFile();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"key '{}' {0} {:d} %v 100%"}));
    EXPECT_EQ(testing::ReadBytes(path), "key '{}' {0} {:d} %v 100%\n");
}

TEST(Log, FileOnlyLinesStayOffTheTerminal) {
    testing::TempFolder folder;
    std::string path = folder.File(Log::kFileName);
    ScopedLogCapture log;
    // Terminal output is wanted here whatever was set before; the returned setting goes back in
    // place at the end.
    const bool wasQuiet = Log::SetQuiet(false);
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    ::testing::internal::CaptureStderr();
    LogFileLine("for the file");
    LogLine("for both");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    Log::CloseFile();
    Log::SetQuiet(wasQuiet);
    EXPECT_EQ(terminal, "for both\n");
    EXPECT_EQ(testing::ReadBytes(path), "for the file\nfor both\n");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"for the file", "for both"}));
}

// The game starts a web browser for links; the browser must not hold the log open.
TEST(Log, FileIsClosedInProgramsTheGameStarts) {
    testing::TempFolder folder;
    std::string path = folder.File(Log::kFileName);
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    int logFd = -1;
    // Linux shows each open descriptor here as a symlink named by its number, so the link that
    // points at the log's path gives the descriptor the log holds.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) == std::filesystem::path(path))
            logFd = std::stoi(entry.path().filename().string());
    }
    // The flags are read while the file is open, and the file is closed before ASSERT_GE can leave
    // the test. That check must come before the last one: -1 has every bit set and would pass for
    // FD_CLOEXEC.
    const int flags = logFd >= 0 ? ::fcntl(logFd, F_GETFD) : -1;
    Log::CloseFile();
    ASSERT_GE(logFd, 0) << "log file not open";
    EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST(Log, FileIsAppendedAndCurrentAfterEachLine) {
    testing::TempFolder folder;
    std::string path = folder.File(Log::kFileName);
    testing::WriteBytes(path, "from before\n");
    ScopedLogCapture quiet;
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    LogLine("one");
    // Read with the log still open, so the line must have left the process's own buffers by the
    // time LogLine returned.
    EXPECT_EQ(testing::ReadBytes(path), "from before\none\n");
    LogLine("two");
    Log::CloseFile();
    LogLine("not in the file");
    EXPECT_EQ(testing::ReadBytes(path), "from before\none\ntwo\n");
}

TEST(Log, OpenFileFailureNamesThePath) {
    testing::TempFolder folder;
    std::string path = folder.File("missing/grovanta.log");
    std::string error;
    EXPECT_FALSE(Log::OpenFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(ScopedLogCapture, RestoresTheCaptureBefore) {
    ScopedLogCapture outer;
    {
        // The newest capture alone gets the line, and its end hands later lines back to the outer
        // one.
        ScopedLogCapture inner;
        LogLine("inner");
    }
    LogLine("outer");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"outer"}));
}

}  // namespace
}  // namespace grovanta::platform
