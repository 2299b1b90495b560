// A short run of the kill soak on the real game: a few kills, every check
// after each, and nothing found.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/TempFolder.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

TEST(KillSoak, AHandfulOfKillsFindsNothingWrong) {
    TempFolder work;
    const std::string command = std::string(GROVANTA_SOAK_EXE) + " --game " + GROVANTA_EXE +
                                " --timeserver " + GROVANTA_TIMESERVER_EXE +
                                " --kills 6 --seed 4 --max-actions 10 --quiet --dir " + work.Path() +
                                "/soak 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("kills 6, restarts 5,"), std::string::npos) << output;
    EXPECT_NE(output.find("failures 0,"), std::string::npos) << output;
}

}  // namespace
}  // namespace grovanta
