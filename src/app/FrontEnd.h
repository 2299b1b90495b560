#pragma once

#include <string>

namespace grovanta::platform {
class Engine;
}

namespace grovanta {

class GameSession;

// The window side, kept apart so the headless game never needs a display: the
// game opens it as a module (app/WindowSide.h), the tests of pictures link it.
// Runs the game in a window until it is closed; the exit status.
int RunWindowed(GameSession& session);
// Runs `afterSeconds` of game time headless, then renders one frame offscreen to a PNG.
int RunScreenshot(GameSession& session, const std::string& file, double afterSeconds);
// Renders the engine's current frame offscreen to a PNG (the driver's `screenshot`).
bool RenderScreenshot(platform::Engine& engine, const std::string& file, std::string& error);
// Writes every picture of the game into one labelled PNG; the exit status.
int RunArtSheet(const std::string& file);
// Draws the game's icon, `size` pixels square, into a PNG; the exit status.
int RunIcon(int size, const std::string& file);

}  // namespace grovanta
