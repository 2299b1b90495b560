#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/DataFolder.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(DataFolderPath, FollowsOverrideThenXdgThenHome) {
    struct Case {
        std::string overrideDir;
        FolderEnvironment environment;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/run1", {"/xdg/data", "", "/home/p"}, "/srv/run1"},
        {"", {"/xdg/data", "", "/home/p"}, "/xdg/data/grovanta"},
        {"", {"", "", "/home/p"}, "/home/p/.local/share/grovanta"},
        // A relative XDG value is to be ignored.
        {"", {"relative/data", "", "/home/p"}, "/home/p/.local/share/grovanta"},
        {"", {"", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolderPath(c.overrideDir, c.environment), c.expected) << c.environment.xdgDataHome;
    }
}

TEST(ConfigFolderPath, FollowsXdgThenHome) {
    EXPECT_EQ(ConfigFolderPath({"", "/xdg/config", "/home/p"}), "/xdg/config/grovanta");
    EXPECT_EQ(ConfigFolderPath({"/xdg/data", "", "/home/p"}), "/home/p/.config/grovanta");
    EXPECT_EQ(ConfigFolderPath({"", "config", "/home/p"}), "/home/p/.config/grovanta");
    EXPECT_EQ(ConfigFolderPath({"", "", ""}), "");
}

TEST(EnsureFolder, CreatesMissingParents) {
    TempFolder folder;
    std::string nested = folder.File("a/b/c");
    std::string error;
    EXPECT_TRUE(EnsureFolder(nested, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested, error)) << "an existing folder is fine";
}

TEST(EnsureFolder, RefusesAFileInTheWay) {
    TempFolder folder;
    std::string file = folder.File("taken");
    testing::WriteBytes(file, "x");
    std::string error;
    EXPECT_FALSE(EnsureFolder(file, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_FALSE(EnsureFolder(file + "/below", error));
}

TEST(DataFolderLock, SecondAcquireFailsWhileTheFirstIsHeld) {
    TempFolder folder;
    std::string error;
    auto first = DataFolderLock::Acquire(folder.Path(), error);
    ASSERT_TRUE(first) << error;

    EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), error), nullptr);
    EXPECT_NE(error.find(folder.Path()), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;

    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), error)) << error;
}

TEST(DataFolderLock, TheMessageNamesTheLiveHolderNotTheEndedGameTheFileNames) {
    TempFolder folder;
    const std::string path = folder.Path() + "/" + DataFolderLock::kFileName;
    // A game that has ended: its number, reaped, names no process now.
    pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    WriteBytes(path, std::to_string(ended) + "\n");
    // Another program (this test) holds the lock on the file the ended game named.
    int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), error), nullptr);
    EXPECT_EQ(error.find("process " + std::to_string(ended)), std::string::npos) << error;
    EXPECT_NE(error.find("(process " + std::to_string(getpid()) + ")"), std::string::npos) << error;
    close(other);
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), error)) << error;
}

TEST(DataFolderLock, AnotherProcessCannotTakeAHeldFolder) {
    TempFolder folder;
    std::string error;
    auto held = DataFolderLock::Acquire(folder.Path(), error);
    ASSERT_TRUE(held) << error;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        _exit(DataFolderLock::Acquire(folder.Path(), childError) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child got the lock";
}

TEST(DataFolderLock, IsReleasedWhenTheHolderDies) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::string childError;
        auto lock = DataFolderLock::Acquire(folder.Path(), childError);
        char held = lock ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(2);
        // Wait for the parent's kill with the lock held.
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 1);

    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), error), nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), error)) << error;
}

}  // namespace
}  // namespace grovanta::platform
