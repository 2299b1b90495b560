// grovanta: the game in a window, headless under the driver, or one screenshot.
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/LocalTimeServer.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/SaveTransfer.h"
#include "app/SettingsFile.h"
#include "app/WindowSide.h"
#include "platform/DataFile.h"
#include "platform/DataFolder.h"
#include "platform/EndSignals.h"
#include "platform/Log.h"
#include "platform/SceneCache.h"
#include "scenes/SceneHooks.h"
#include "timers/PHPTimeLoad.h"

static int Run(int argc, char** argv);

// A game in a window whose time server is the default one starts its own
// when nothing answers there, as the quick start's script does: before the
// game starts, so its first request finds it. What happened goes to the log
// once the session has opened it.
static std::unique_ptr<grovanta::LocalTimeServer> StartOwnTimeServer(const grovanta::LaunchOptions& options,
                                                                     std::string& logLine) {
    using grovanta::LocalTimeServer;
    using grovanta::PHPTimeLoad;
    std::map<std::string, std::string> settings;
    std::string ignored;  // a broken settings file is the session's to say
    grovanta::ReadSettingsFile(grovanta::SettingsFilePath(), settings, ignored);
    for (const auto& [key, value] : options.settings) settings[key] = value;
    auto url = settings.find(PHPTimeLoad::kUrlSetting);
    if (!LocalTimeServer::IsTheDefaultAddress(url == settings.end() ? PHPTimeLoad::kDefaultUrl : url->second))
        return nullptr;
    std::string reason;
    auto server = LocalTimeServer::StartIfNothingAnswers(
        LocalTimeServer::ForTheDefaultAddress(options.dataDir), reason);
    if (server)
        logLine = "grovanta: nothing answered at the time server's address; started its own (pid " +
                  std::to_string(server->Pid()) + ") for as long as the game runs";
    else if (!reason.empty())
        logLine = "grovanta: " + reason + "; the daily reward waits for a time server";
    return server;
}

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
    // Moving a game in or out starts no game: no scene, no window, no time server.
    if (options.mode == LaunchOptions::Mode::Export)
        return grovanta::RunExport(options, std::cout, std::cerr);
    if (options.mode == LaunchOptions::Mode::Import)
        return grovanta::RunImport(options, std::cout, std::cerr);
    // Before the window library starts: it keeps a handler it finds.
    grovanta::platform::CatchEndSignals();
    grovanta::CheckScenePicturesAgainstTheArt();
    // The checked scene is kept between runs; a missing or damaged copy is only read again.
    grovanta::platform::SetSceneCacheFolder(
        grovanta::platform::CacheFolderPath(grovanta::platform::FolderEnvironment::FromProcess()));
    // Whatever draws opens the window side first, so a machine without it (or
    // without its libraries) is told so before any game starts.
    const grovanta::WindowSide* window = nullptr;
    if (options.mode != LaunchOptions::Mode::Headless && options.mode != LaunchOptions::Mode::Replay) {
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
    // A replay plays its recording's game in memory: no data folder, no network.
    if (options.mode == LaunchOptions::Mode::Replay)
        return grovanta::RunReplay(options.replayFile, std::cout, std::cerr);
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
    // Ended after the session, once the window has closed.
    std::unique_ptr<grovanta::LocalTimeServer> timeServer;
    std::string timeServerLine;
    if (options.mode == LaunchOptions::Mode::Window) timeServer = StartOwnTimeServer(options, timeServerLine);
    // Made before the session and gone after it: the session writes into it to its end.
    std::unique_ptr<grovanta::Recorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = grovanta::Recorder::Open(options.recordFile, error);
        if (!recorder) {
            std::fprintf(stderr, "grovanta: %s\n", error.c_str());
            return 2;
        }
    }
    auto session = grovanta::GameSession::OpenDataFolder(options, error, recorder.get(), recorder.get());
    if (!session) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    // A note for the log file: the terminal keeps the window's own lines.
    if (!timeServerLine.empty()) grovanta::platform::LogFileLine(timeServerLine);
    switch (options.mode) {
        case LaunchOptions::Mode::Window: {
            const int status = window->runWindowed(*session);
            if (recorder) recorder->Finish(*session);
            return status;
        }
        case LaunchOptions::Mode::Screenshot:
            return window->runScreenshot(*session, options.screenshotFile, options.screenshotAfter);
        case LaunchOptions::Mode::Headless:
        case LaunchOptions::Mode::ArtSheet:
        case LaunchOptions::Mode::Icon:
        case LaunchOptions::Mode::Export:
        case LaunchOptions::Mode::Import:
        case LaunchOptions::Mode::Replay:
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
    if (recorder) recorder->Finish(*session);
    // The session closes the store as it goes.
    return 0;
}
