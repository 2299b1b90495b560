// grovanta: the game in a window, headless under the driver, or one screenshot.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/WindowSide.h"
#include "platform/DataFile.h"
#include "platform/DataFolder.h"
#include "platform/EndSignals.h"
#include "platform/Log.h"
#include "platform/SceneCache.h"
#include "scenes/SceneHooks.h"

static int Run(int argc, char** argv);

// A scene that cannot be built from its data files ends the game with the
// file and line at fault, before anything is shown.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // Scene data and data file faults (they name the file and line), or
        // any other fault while the scene is built: said, not an abort. The
        // store holds only what was written, so nothing is lost by stopping.
        std::fprintf(stderr, "grovanta: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "grovanta: stopped by an unknown fault\n");
    }
    return 2;
}

static int Run(int argc, char** argv) {
    using grovanta::LaunchOptions;
    LaunchOptions options;
    std::string error;
    if (!grovanta::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(grovanta::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("grovanta %s\n", GROVANTA_VERSION);
        return 0;
    }
    // Before the window library starts: it keeps a handler it finds.
    grovanta::platform::CatchEndSignals();
    grovanta::CheckScenePicturesAgainstTheArt();
    // The checked scene is kept between runs; a missing or damaged copy is only read again.
    grovanta::platform::SetSceneCacheFolder(
        grovanta::platform::CacheFolderPath(grovanta::platform::FolderEnvironment::FromProcess()));
    // Whatever draws opens the window side first, so a machine without it (or
    // without its libraries) is told so before any game starts.
    const grovanta::WindowSide* window = nullptr;
    if (options.mode != LaunchOptions::Mode::Headless) {
        window = grovanta::OpenWindowSide(error);
        if (!window) {
            std::fprintf(stderr, "grovanta: %s\n", error.c_str());
            return 2;
        }
    }
    // The art sheet needs no game and no data folder.
    if (options.mode == LaunchOptions::Mode::ArtSheet) return window->runArtSheet(options.artSheetFile);
    if (options.mode == LaunchOptions::Mode::Icon) return window->runIcon(options.iconSize, options.iconFile);
    // Everything else builds a scene from the data files.
    if (!grovanta::platform::DataDirectoryFound(error)) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    // A screenshot plays a game of its own: without --data-dir it must not
    // touch the player's, so it gets a fresh folder, gone when it ends.
    std::unique_ptr<grovanta::platform::ScratchDataFolder> scratch;
    if (options.mode == LaunchOptions::Mode::Screenshot && options.dataDir.empty()) {
        scratch = grovanta::platform::ScratchDataFolder::Make(error);
        if (!scratch) {
            std::fprintf(stderr, "grovanta: %s\n", error.c_str());
            return 2;
        }
        options.dataDir = scratch->Path();
    }
    auto session = grovanta::GameSession::OpenDataFolder(options, error);
    if (!session) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    switch (options.mode) {
        case LaunchOptions::Mode::Window:
            return window->runWindowed(*session);
        case LaunchOptions::Mode::Screenshot:
            return window->runScreenshot(*session, options.screenshotFile, options.screenshotAfter);
        case LaunchOptions::Mode::Headless:
        case LaunchOptions::Mode::ArtSheet:
        case LaunchOptions::Mode::Icon:
            break;
    }
    std::ios::sync_with_stdio(false);
    // Only a `screenshot` opens the window side.
    grovanta::Driver::SetScreenshotRenderer(grovanta::RenderScreenshotOnDemand);
    grovanta::Driver driver(*session);
    driver.Run(0, grovanta::platform::EndSignalFd(), std::cout);
    if (int signal = grovanta::platform::CaughtEndSignal())
        grovanta::platform::LogLine(std::string("grovanta: ") + grovanta::platform::EndSignalName(signal) +
                                    " between two driver lines; the game ends");
    // The session closes the store as it goes.
    return 0;
}
