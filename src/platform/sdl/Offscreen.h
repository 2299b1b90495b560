#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace grovanta::platform {
class Engine;
}

namespace grovanta::platform::sdl {

// The language the renderer should use for a running game: the stored choice,
// else `fallback` ("ko", "en", "ar", "ja", "ru", "es").
std::string RenderLanguage(Engine& engine, const std::string& fallback);

// A 720 x 1280 frame drawn by SDL's software renderer into memory. It needs no
// display, and the same scene gives the same pixels on every run.
class OffscreenFrame {
  public:
    // Null with a reason (a missing font package names the package to install).
    static std::unique_ptr<OffscreenFrame> Create(std::string& error);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // Draws the scene; with onlyIfChanged, as a window does: a frame whose
    // draw calls are the last one's is not drawn again (false).
    bool Render(Engine& engine, bool onlyIfChanged = false);
    // The last frame as a PNG.
    bool SavePng(const std::string& file, std::string& error) const;
    // ARGB8888, kWidth x kHeight.
    SDL_Surface* Surface() const { return surface_; }
    TextRenderer& Text() { return *text_; }
    SceneRenderer& Scene() { return *scene_; }

  private:
    OffscreenFrame() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace grovanta::platform::sdl
