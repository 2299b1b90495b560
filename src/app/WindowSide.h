#pragma once

#include <chrono>
#include <string>

namespace grovanta::platform {
class Engine;
}

namespace grovanta {

class GameSession;

// The window, the screenshots and the art sheet draw with SDL, Cairo and
// fontconfig, which a headless run never needs: they live in a module of
// their own, grovanta-window.so, next to the executable, opened the first time
// something is to be drawn. A headless driver run that takes no screenshot
// loads none of their libraries.
struct WindowSide {
    // Changes whenever this table or what its entries expect changes, so an
    // old module next to a new game is refused instead of called wrongly.
    static constexpr unsigned kVersion = 2;
    unsigned version = kVersion;
    unsigned size = sizeof(WindowSide);
    int (*runWindowed)(GameSession& session) = nullptr;
    int (*runScreenshot)(GameSession& session, const std::string& file, double afterSeconds) = nullptr;
    bool (*renderScreenshot)(platform::Engine& engine, const std::string& file, std::string& error) = nullptr;
    int (*runArtSheet)(const std::string& file) = nullptr;
    int (*runIcon)(int size, const std::string& file) = nullptr;
};

// The module's table, opened on the first call; null with the reason (which
// file, what the loader said) when it cannot be opened.
const WindowSide* OpenWindowSide(std::string& error);
// The driver's `screenshot`: the module's renderer, opened on demand.
bool RenderScreenshotOnDemand(platform::Engine& engine, const std::string& file, std::string& error);

// When the program was loaded, for the window's first-frame log line.
std::chrono::steady_clock::time_point LaunchTime();

}  // namespace grovanta

// The one symbol the module exports; the game looks it up by this name.
#define GROVANTA_WINDOW_SIDE_ENTRY "GrovantaWindowSide"
