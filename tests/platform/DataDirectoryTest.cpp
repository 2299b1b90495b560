// Where the game's data files are found: from the running program, never from
// a path compiled in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFile.h"
#include "platform/Executable.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectory, IsLookedForBesideTheProgramInstalledFirst) {
    struct Case {
        std::string programFolder;
        std::vector<std::string> candidates;
    };
    const Case cases[] = {
        {"/usr/bin", {"/usr/share/grovanta", "/usr/bin/data"}},
        {"/opt/games/grovanta/bin", {"/opt/games/grovanta/share/grovanta", "/opt/games/grovanta/bin/data"}},
        {"/home/me/grovanta/build", {"/home/me/grovanta/share/grovanta", "/home/me/grovanta/build/data"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DataDirectoryCandidates(c.programFolder), c.candidates);
}

// The tests run from the build folder: its data link leads to the checkout's data.
TEST(DataDirectory, TheBuildTreeReadsTheCheckoutsDataThroughItsLink) {
    EXPECT_EQ(DataDirectory(), ExecutableFolder() + "/data");
    EXPECT_EQ(fs::canonical(DataDirectory()), fs::canonical(GROVANTA_DATA_DIR));
    std::string error;
    EXPECT_TRUE(DataDirectoryFound(error)) << error;
}

TEST(DataDirectory, AFolderWithoutTheDataIsSaidAsSuch) {
    testing::TempFolder empty;
    SetDataDirectory(empty.Path());
    std::string error;
    EXPECT_FALSE(DataDirectoryFound(error));
    EXPECT_EQ(error, "no game data in " + empty.Path() + " (no scene/core.toml)");
    SetDataDirectory("");
    EXPECT_TRUE(DataDirectoryFound(error)) << error;
}

}  // namespace
}  // namespace grovanta::platform
