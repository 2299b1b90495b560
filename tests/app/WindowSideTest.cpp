// The real executable loads the window side (SDL, Cairo, fontconfig and the
// sound libraries) only when something is to be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/Shell.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;

// The libraries of the window side, by the start of their file names.
const char* const kWindowLibraries[] = {"grovanta-window.so", "libSDL2-2.0", "libSDL2_ttf",  "libSDL2_mixer",
                                        "libSDL2_image",      "libcairo",    "libfontconfig"};

// Which of them the running game has mapped.
std::vector<std::string> WindowLibrariesIn(pid_t pid) {
    const std::string maps = ReadBytes("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> found;
    for (const char* library : kWindowLibraries)
        if (maps.find(std::string("/") + library) != std::string::npos) found.push_back(library);
    return found;
}

TEST(WindowSide, AHeadlessRunLoadsItOnlyForItsFirstScreenshot) {
    TempFolder data;
    GameProcess game(HeadlessOn(data.Path()));
    ASSERT_EQ(game.Ask("frames 30"), "ok");
    EXPECT_EQ(WindowLibrariesIn(game.Pid()), std::vector<std::string>{});
    ASSERT_EQ(game.Ask("screenshot " + data.File("shot.png")), "ok") << game.ErrorText();
    EXPECT_EQ(WindowLibrariesIn(game.Pid()).size(), std::size(kWindowLibraries));
    EXPECT_EQ(ReadBytes(data.File("shot.png")).substr(1, 3), "PNG");
    EXPECT_EQ(game.Ask("scene"), "Play_01");
    EXPECT_EQ(game.Finish(), 0);
}

// The web client's libraries (cpp-httplib, OpenSSL) wait for the first request too.
TEST(WindowSide, TheWebClientIsLoadedByTheFirstRequestOnly) {
    TempFolder data;
    std::vector<std::string> args = HeadlessOn(data.Path());
    args.insert(args.end(), {"--set", "timeServerUrl="});
    GameProcess game(args);
    ASSERT_EQ(game.Ask("frames 30"), "ok");
    auto mapped = [](const char* library, pid_t pid) {
        return ReadBytes("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
    };
    const char* const libraries[] = {"/grovanta-http.so", "/libcpp-httplib", "/libssl", "/libcrypto"};
    EXPECT_EQ(game.Ask("http started"), "0");
    for (const char* library : libraries) EXPECT_FALSE(mapped(library, game.Pid())) << library;
    EXPECT_EQ(game.Finish(), 0);
    // Asking the time server (nothing listens on port 9) loads them.
    GameProcess asking({"--headless", "--data-dir", data.Path(), "--seed", "3", "--set",
                        "timeServerUrl=http://127.0.0.1:9/Load_Time.php"});
    ASSERT_EQ(asking.Ask("frames 30"), "ok");
    ASSERT_NE(asking.Ask("http started"), "0");
    ASSERT_EQ(asking.Ask("http wait"), "ok");
    for (const char* library : libraries) EXPECT_TRUE(mapped(library, asking.Pid())) << library;
    EXPECT_EQ(asking.Finish(), 0);
}

// A game copied away from its window side still plays headless; what would
// draw says which file is missing, as an error answer or at the start.
TEST(WindowSide, WithoutItTheGameSaysSoAndStillPlaysHeadless) {
    TempFolder folder;
    const std::string exe = CopyOfTheGame(folder.Path(), GameData::Linked);
    int status = 0;
    const std::string headless =
        Shell("printf 'screenshot " + folder.File("shot.png") + "\\nscene\\n' | " + exe +
                  " --headless --data-dir " + folder.File("saves") + " --seed 3 --now '2024-03-01 12:00:00'",
              status);
    EXPECT_EQ(status, 0) << headless;
    EXPECT_NE(headless.find("error: the window side (grovanta-window.so) is not next to the game"),
              std::string::npos)
        << headless;
    EXPECT_NE(headless.find("Play_01\n"), std::string::npos) << headless;
    EXPECT_FALSE(std::filesystem::exists(folder.File("shot.png")));
    for (const std::string& drawing : {" --screenshot " + folder.File("shot.png"),
                                       " --art-sheet " + folder.File("sheet.png"), std::string()}) {
        SCOPED_TRACE(drawing);
        const std::string out = Shell(exe + " --data-dir " + folder.File("saves") + drawing, status);
        EXPECT_EQ(status, 2) << out;
        EXPECT_EQ(out.rfind("grovanta: the window side (grovanta-window.so) is not next to the game", 0), 0u)
            << out;
    }
}

}  // namespace
}  // namespace grovanta
