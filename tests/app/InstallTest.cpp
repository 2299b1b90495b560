// The game installed as a player or a package gets it: `cmake --install` of
// this build into a fresh prefix, then the installed program run from another
// folder, moved, and with the checkout's data out of sight.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/Shell.h"

namespace grovanta {
namespace {

namespace fs = std::filesystem;
using platform::testing::ReadBytes;
using platform::testing::TempFolder;

constexpr const char* kAppId = "org.grovanta.Grovanta";
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// A session that needs the scene files, the scene data and the English texts.
constexpr const char* kScript =
    "scene\nframes 200\nget UIManager.goldPerSecDisplayer\ncall BigIntegerCtrl_global.ChangeMoney "
    "1234\nquit\n";
constexpr const char* kAnswers = "Play_01\nok\nTotal: 10/s\n1.234A\nok\n";

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Installs this build into `prefix`; the installer's output on failure.
::testing::AssertionResult Install(const std::string& prefix) {
    int status = 0;
    std::string out = Shell(std::string(GROVANTA_CMAKE) + " --install " + Quote(GROVANTA_BUILD_DIR) +
                                " --prefix " + Quote(prefix),
                            status);
    if (status != 0) return ::testing::AssertionFailure() << "cmake --install: " << out;
    return ::testing::AssertionSuccess();
}

// The installed game under a bare environment (nothing of the build's or the
// checkout's in it), started in `cwd`.
std::string InstalledGame(const std::string& exe, const std::string& cwd, const std::string& args) {
    return "cd " + Quote(cwd) + " && env -i HOME=" + Quote(cwd) +
           " PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(exe) + " " + args;
}

std::string HeadlessArgs(const std::string& saves) {
    return "--headless --seed 7 --now '2026-01-05 10:00:00' --lang en --set timeServerUrl= --data-dir " +
           Quote(saves) + " <<'EOF'\n" + kScript + "EOF";
}

// The width and height a PNG's header gives; zeros if it is no PNG.
std::pair<int, int> PngSize(const std::string& file) {
    const std::string bytes = ReadBytes(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](size_t at) {
        return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 |
               int(uint8_t(bytes[at + 2])) << 8 | int(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST(InstalledGame, PutsEveryFileWhereTheDesktopLooks) {
    TempFolder folder;
    const fs::path prefix = folder.File("prefix");
    ASSERT_TRUE(Install(prefix.string()));
    for (const char* file :
         {"bin/grovanta", "bin/grovanta-timeserver", "lib/grovanta/grovanta-window.so",
          "share/grovanta/scene/core.toml", "share/grovanta/text/en.toml", "share/grovanta/text/ar.toml",
          "share/grovanta/scenes/Play_01", "share/grovanta/scenes/BoxStacker"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    for (const char* program :
         {"bin/grovanta", "bin/grovanta-timeserver", "lib/grovanta/grovanta-window.so"}) {
        const std::string bytes = ReadBytes((prefix / program).string());
        // Nothing of this machine's checkout or build is compiled in.
        EXPECT_EQ(bytes.find(fs::path(GROVANTA_DATA_DIR).parent_path().string()), std::string::npos)
            << program;
        EXPECT_EQ(bytes.find(GROVANTA_BUILD_DIR), std::string::npos) << program;
    }
    const std::string desktop =
        ReadBytes((prefix / "share/applications" / (std::string(kAppId) + ".desktop")).string());
    EXPECT_NE(desktop.find("\nExec=grovanta\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find(std::string("\nIcon=") + kAppId + "\n"), std::string::npos) << desktop;
    const std::string metainfo =
        (prefix / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")).string();
    EXPECT_NE(ReadBytes(metainfo).find(std::string("<release version=\"") + GROVANTA_VERSION + "\""),
              std::string::npos);
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        const fs::path icon =
            prefix / "share/icons/hicolor" / (n + "x" + n) / "apps" / (std::string(kAppId) + ".png");
        EXPECT_EQ(PngSize(icon.string()), std::make_pair(size, size)) << icon;
    }
    // Both pass the desktops' own checks where their tools are installed
    // (appstream, desktop-file-utils).
    const std::string desktopFile =
        (prefix / "share/applications" / (std::string(kAppId) + ".desktop")).string();
    const struct {
        const char* tool;
        std::string check;
    } checks[] = {{"appstreamcli", "appstreamcli validate --no-net " + Quote(metainfo)},
                  {"desktop-file-validate", "desktop-file-validate " + Quote(desktopFile)}};
    for (const auto& check : checks) {
        int status = 0;
        Shell(std::string("command -v ") + check.tool, status, ShellErrors::Dropped);
        if (status != 0) continue;
        std::string out = Shell(check.check, status);
        EXPECT_EQ(status, 0) << out;
    }
}

TEST(InstalledGame, PlaysFromAnotherFolderMovedOrWithTheCheckoutHidden) {
    TempFolder folder;
    const std::string prefix = folder.File("prefix"), elsewhere = folder.File("elsewhere");
    ASSERT_TRUE(Install(prefix));
    fs::create_directories(elsewhere);
    int status = 0;

    EXPECT_EQ(
        Shell(InstalledGame(prefix + "/bin/grovanta", elsewhere, "--version"), status, ShellErrors::Dropped),
        std::string("grovanta ") + GROVANTA_VERSION + "\n");
    EXPECT_EQ(status, 0);

    EXPECT_EQ(Shell(InstalledGame(prefix + "/bin/grovanta", elsewhere, HeadlessArgs("saves-1")), status,
                    ShellErrors::Dropped),
              kAnswers);
    EXPECT_EQ(status, 0);

    // The whole installation moved: it reads the data it carries, wherever that is now.
    const std::string moved = folder.File("moved");
    fs::rename(prefix, moved);
    EXPECT_EQ(Shell(InstalledGame(moved + "/bin/grovanta", elsewhere, HeadlessArgs("saves-2")), status,
                    ShellErrors::Dropped),
              kAnswers);
    EXPECT_EQ(status, 0);

    // The checkout's data folder hidden under an empty one, in a mount
    // namespace of this command alone (where the system allows one).
    Shell("unshare --mount --propagation private true", status, ShellErrors::Dropped);
    if (status == 0) {
        const std::string hidden =
            "unshare --mount --propagation private sh -c " +
            Quote("mount -t tmpfs none " + Quote(GROVANTA_DATA_DIR) + " && " +
                  InstalledGame(moved + "/bin/grovanta", elsewhere, HeadlessArgs("saves-3")));
        EXPECT_EQ(Shell(hidden, status, ShellErrors::Dropped), kAnswers);
        EXPECT_EQ(status, 0);
    }

    // Without its data the installed game says where it looked, and stops.
    fs::rename(moved + "/share/grovanta", moved + "/share/elsewhere");
    const std::string said =
        Shell(InstalledGame(moved + "/bin/grovanta", elsewhere, HeadlessArgs("saves-4")), status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "grovanta: no game data found next to the program (" + moved + "/bin): looked in " +
                        moved + "/share/grovanta and " + moved + "/bin/data\n");
}

}  // namespace
}  // namespace grovanta
