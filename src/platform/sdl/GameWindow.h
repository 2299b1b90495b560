#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace grovanta::platform {
class Engine;
class Input;
}  // namespace grovanta::platform

namespace grovanta::platform::sdl {

// The portrait window: 720 x 1280 logical pixels scaled to 90 % of the
// display's height, resizable with the aspect kept (letterboxed), F11 for full
// screen. It turns SDL's events into the engine's input queue and draws frames.
class GameWindow {
  public:
    enum class Failure { None, NoDisplay, Other };
    struct Options {
        // A window on SDL's offscreen driver is never seen, so a player is told there is no
        // display instead; benchmarks of the start accept it to time the same steps anywhere.
        bool acceptOffscreen = false;
    };
    // Null with a one-line reason; `failure` tells a missing display apart.
    static std::unique_ptr<GameWindow> Open(const std::string& title, std::string& error, Failure& failure,
                                            Options options);
    static std::unique_ptr<GameWindow> Open(const std::string& title, std::string& error, Failure& failure) {
        return Open(title, error, failure, Options());
    }
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Queues every pending event as input; false once the window was closed.
    bool PumpEvents(Input& input);
    // Draws and shows the frame when its picture differs from the one on the
    // screen; false when the screen was left as it was.
    bool Present(Engine& engine, const std::string& fallbackLanguage);
    // Applies what the game asked of the screen (never sleeping, a window size, full screen)
    // when that changed. A size taller than the display keeps the fitted size instead.
    void ApplyScreenRequest();
    // True when the renderer syncs to the display, so the loop need not pace itself.
    bool VSync() const { return vsync_; }
    const std::string& RendererName() const { return rendererName_; }
    SDL_Window* Window() const { return window_; }

  private:
    GameWindow() = default;
    void HandleKey(const SDL_KeyboardEvent& key, Input& input);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Input& input);
    void ToggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::vector<std::pair<SDL_FingerID, Vec2>> fingers_;  // in the order they went down
    bool vsync_ = false;
    int appliedWidth_ = -1, appliedHeight_ = -1, appliedFullscreen_ = -1, appliedNeverSleep_ = -1;
    std::string rendererName_;
    bool videoStarted_ = false;
};

// The game's key name for an SDL key ("Escape", "Left", "a"), or "" for keys the game ignores.
std::string KeyName(SDL_Keycode key);

}  // namespace grovanta::platform::sdl
