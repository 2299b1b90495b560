#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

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
    // The override is used as it stands, while the XDG and home paths get a grovanta part added.
    // With nothing to go by, the result is empty.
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

// A file named by a setting, a stored value or the game itself stays in its
// folder, whatever the name or the links in the folder say.
TEST(PathInFolder, KeepsEveryFileInItsFolder) {
    namespace fs = std::filesystem;
    TempFolder top;
    const fs::path folder = fs::path(top.Path()) / "data";
    const fs::path outside = fs::path(top.Path()) / "elsewhere";
    fs::create_directories(folder / "sub");
    fs::create_directories(outside);
    WriteBytes((folder / "sub" / "real.sqlite3").string(), "");
    WriteBytes((outside / "theirs.sqlite3").string(), "");
    fs::create_directory_symlink(folder / "sub", folder / "inside");
    fs::create_symlink("sub/real.sqlite3", folder / "near.sqlite3");
    fs::create_directory_symlink(outside, folder / "out");
    fs::create_symlink(outside / "theirs.sqlite3", folder / "away.sqlite3");
    fs::create_symlink("../elsewhere/theirs.sqlite3", folder / "up.sqlite3");
    fs::create_symlink(outside / "not-yet.sqlite3", folder / "dangling.sqlite3");
    fs::create_symlink("loop.sqlite3", folder / "loop.sqlite3");
    fs::create_directory_symlink(".", folder / "self");
    fs::create_symlink("/etc/passwd", folder / "system");

    struct Case {
        std::string name;
        std::string resolved;  // empty: refused
        const char* reason;    // part of the refusal
    };
    const std::string in = fs::canonical(folder).string();
    const Case cases[] = {
        {"leaderboards.sqlite3", in + "/leaderboards.sqlite3", ""},
        {"sub/boards.sqlite3", in + "/sub/boards.sqlite3", ""},
        {"./sub//boards.sqlite3", in + "/sub/boards.sqlite3", ""},
        {"inside/boards.sqlite3", in + "/sub/boards.sqlite3", ""},
        {"near.sqlite3", in + "/sub/real.sqlite3", ""},
        {"", "", "no file name"},
        {"/etc/passwd", "", "is not a name inside"},
        {"/" + in + "/leaderboards.sqlite3", "", "is not a name inside"},
        {"../leaderboards.sqlite3", "", "steps out of"},
        {"sub/../leaderboards.sqlite3", "", "steps out of"},
        {"sub/../../elsewhere/theirs.sqlite3", "", "steps out of"},
        {"boards\n.sqlite3", "", "control character"},
        {"out/theirs.sqlite3", "", "leads out of it"},
        {"out/new.sqlite3", "", "leads out of it"},
        {"away.sqlite3", "", "leads out of it"},
        {"up.sqlite3", "", "leads out of it"},
        {"system", "", "leads out of it"},
        {"dangling.sqlite3", "", "a link to nothing"},
        {"loop.sqlite3", "", "a link to nothing"},
        {".", "", "names the folder itself"},
        {"self", "", "names the folder itself"},
        {"self/../x", "", "steps out of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const std::optional<std::string> path = PathInFolder(folder.string(), c.name, reason);
        if (c.resolved.empty()) {
            EXPECT_FALSE(path) << *path;
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        } else {
            ASSERT_TRUE(path) << reason;
            EXPECT_EQ(*path, c.resolved);
        }
    }
    std::string reason;
    EXPECT_FALSE(PathInFolder((fs::path(top.Path()) / "missing").string(), "x", reason));
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;
    EXPECT_FALSE(fs::exists(outside / "not-yet.sqlite3"));
}

TEST(DataFolderLock, SecondAcquireFailsWhileTheFirstIsHeld) {
    TempFolder folder;
    std::string error;
    auto first = DataFolderLock::Acquire(folder.Path(), error);
    ASSERT_TRUE(first) << error;

    EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), error), nullptr);
    EXPECT_NE(error.find(folder.Path()), std::string::npos) << error;
    // The message names the holder, which here is this very process: the lock also excludes a
    // second acquire within one process.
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
        // _exit ends the child at once, so it neither goes on with the remaining tests nor runs
        // destructors on its copy of held. Exit code 0 means the lock was refused.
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
        // One byte tells the parent that the acquire is over and how it went; without it the
        // parent could try before the child holds the lock.
        if (write(ready[1], &held, 1) != 1) _exit(2);
        // Wait for the parent's kill with the lock held.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes read return 0 instead of
    // blocking for good.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 1);

    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path(), error), nullptr);
    kill(child, SIGKILL);
    // kill only sends the signal. Waiting for the child makes sure it has ended, and its hold on
    // the folder with it, before the next acquire.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), error)) << error;
}

}  // namespace
}  // namespace grovanta::platform
