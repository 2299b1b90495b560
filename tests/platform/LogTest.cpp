#include <gtest/gtest.h>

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

TEST(Log, FileIsAppendedAndCurrentAfterEachLine) {
    testing::TempFolder folder;
    std::string path = folder.File(Log::kFileName);
    testing::WriteBytes(path, "from before\n");
    ScopedLogCapture quiet;
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, error)) << error;
    LogLine("one");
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
        ScopedLogCapture inner;
        LogLine("inner");
    }
    LogLine("outer");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"outer"}));
}

}  // namespace
}  // namespace grovanta::platform
