// The main screen rendered offscreen: through the driver's screenshot command,
// and through the real executable's --screenshot, as checks and tools use it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/TempFolder.h"
#include "support/Harness.h"
#include "support/Shell.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;

struct PictureStats {
    int width = 0, height = 0;
    size_t colours = 0;
    double largestShare = 0;  // share of the pixels taken by the most common colour
};

PictureStats Inspect(const std::string& file) {
    PictureStats stats;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return stats;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    stats.width = s->w;
    stats.height = s->h;
    std::map<uint32_t, size_t> counts;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) ++counts[row[x]];
    }
    size_t largest = 0;
    for (auto& [colour, n] : counts) largest = std::max(largest, n);
    stats.colours = counts.size();
    stats.largestShare = static_cast<double>(largest) / (s->w * s->h);
    SDL_FreeSurface(s);
    return stats;
}

void ExpectMainScreen(const PictureStats& stats) {
    EXPECT_EQ(stats.width, 720);
    EXPECT_EQ(stats.height, 1280);
    // Sky, panels, buttons, icons and text: thousands of colours, no colour anywhere near the whole frame.
    EXPECT_GT(stats.colours, 2000u);
    EXPECT_LT(stats.largestShare, 0.4);
}

TEST(Screenshot, DriverCommandWritesTheMainScreen) {
    TempFolder folder;
    Harness game;
    game.Frames(30);
    ASSERT_EQ(game.Command("screenshot " + folder.File("a.png")), "ok");
    ExpectMainScreen(Inspect(folder.File("a.png")));
}

TEST(Screenshot, SameFrameGivesTheSameBytes) {
    TempFolder folder;
    Harness game;
    game.Frames(10);
    ASSERT_EQ(game.Command("screenshot " + folder.File("a.png")), "ok");
    ASSERT_EQ(game.Command("screenshot " + folder.File("b.png")), "ok");
    std::string first = ReadBytes(folder.File("a.png"));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadBytes(folder.File("b.png")));
}

TEST(Screenshot, UnwritableFileIsAnError) {
    Harness game;
    std::string answer = game.Command("screenshot /nonexistent-folder/for/sure/a.png");
    EXPECT_EQ(answer.rfind("error:", 0), 0u) << answer;
}

// Two separate runs of the game: the same seed and start time give the same picture.
TEST(Screenshot, ExecutableRendersTheSameBytesOnEveryRun) {
    TempFolder folder;
    std::string files[2] = {folder.File("one.png"), folder.File("two.png")};
    for (int run = 0; run < 2; ++run) {
        int status = 0;
        std::string out = Shell(std::string("SDL_VIDEODRIVER=offscreen ") + GROVANTA_EXE + " --data-dir " +
                                    folder.File("data" + std::to_string(run)) +
                                    " --seed 3 --now \"2024-03-01 12:00:00\" --lang en --screenshot " +
                                    files[run] + " --after 1.5",
                                status);
        ASSERT_EQ(status, 0) << out;
    }
    ExpectMainScreen(Inspect(files[0]));
    EXPECT_EQ(ReadBytes(files[0]), ReadBytes(files[1]));
}

// A screenshot or the art sheet without --data-dir leaves the player's data
// alone: its game runs on a fresh temporary folder, removed when it ends.
TEST(Screenshot, WithoutADataFolderThePlayersDataIsNotTouched) {
    TempFolder folder;
    const std::string data = folder.File("xdg-data"), home = folder.File("home"), tmp = folder.File("tmp");
    for (const std::string& f : {data, home, tmp}) std::filesystem::create_directories(f);
    const std::string env = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + data +
                            " HOME=" + home + " TMPDIR=" + tmp + " ";
    const std::string runs[] = {
        std::string(GROVANTA_EXE) + " --seed 3 --lang en --screenshot " + folder.File("shot.png") +
            " --after 0.5",
        std::string(GROVANTA_EXE) + " --art-sheet " + folder.File("sheet.png"),
    };
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        int status = 0;
        std::string out = Shell(env + run, status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_TRUE(std::filesystem::is_empty(data)) << "written under $XDG_DATA_HOME";
        EXPECT_FALSE(std::filesystem::exists(home + "/.local/share")) << "written under ~/.local/share";
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "its temporary folder is left behind";
    }
    EXPECT_GT(std::filesystem::file_size(folder.File("shot.png")), 0u);
    EXPECT_GT(std::filesystem::file_size(folder.File("sheet.png")), 0u);
}

// With no display the windowed game says so in one line and stops; it never waits for one.
TEST(Window, NoDisplayIsOneLineAndStatusTwo) {
    TempFolder folder;
    // No display server at all, and one asked for by name that is not there.
    for (const char* driver : {"-u SDL_VIDEODRIVER", "SDL_VIDEODRIVER=x11"}) {
        int status = 0;
        std::string out =
            Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + driver + " SDL_AUDIODRIVER=dummy" +
                      " timeout 20 " + GROVANTA_EXE + " --data-dir " + folder.File("data"),
                  status);
        EXPECT_EQ(status, 2) << driver << ": " << out;
        EXPECT_NE(out.find("no display"), std::string::npos) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    }
}

// Where SDL finds no screen at all it may pick a driver that only draws into memory;
// the window would be invisible and the game would never end.
TEST(Window, MemoryOnlyVideoDriverCountsAsNoDisplay) {
    TempFolder folder;
    for (const char* driver : {"offscreen", "dummy"}) {
        int status = 0;
        std::string out =
            Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=") +
                      driver + " timeout 20 " + GROVANTA_EXE + " --data-dir " + folder.File(driver),
                  status);
        EXPECT_EQ(status, 2) << driver << ": " << out;
        EXPECT_NE(out.find("no display"), std::string::npos) << out;
    }
}

}  // namespace
}  // namespace grovanta
