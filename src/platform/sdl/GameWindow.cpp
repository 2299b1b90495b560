#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/sdl/Offscreen.h"

namespace grovanta::platform::sdl {

namespace {

// Share of the display's usable height the window takes at start.
constexpr double kDisplayShare = 0.9;

// True when an OpenGL renderer's driver draws on the processor (Mesa's
// llvmpipe and softpipe, the old swrast): there SDL's own software renderer
// draws the same frame with a fraction of the work and threads.
bool GlDrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos || gl.find("swrast") != std::string::npos;
}

}  // namespace

// An empty result means the game has no name for the key, and HandleKey then drops it. Android's
// back button gives the same name as Escape.
std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        default:
            break;
    }
    // SDL's letter keycodes are consecutive, so the offset from SDLK_a picks the letter. The code
    // does not depend on Shift, so the name is always lower case.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    return "";
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, std::string& error, Failure& failure,
                                             Options options) {
    failure = Failure::Other;
    std::unique_ptr<GameWindow> w(new GameWindow());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A touch also moves the pointer, so one finger plays like the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display server to talk to, and no driver asked for, there is nothing to probe:
    // probing would only fill the terminal with the libraries' own complaints.
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        failure = Failure::NoDisplay;
        error =
            "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); use --headless "
            "or "
            "--screenshot FILE";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1) {
        failure = Failure::NoDisplay;
        error = std::string("no display to open the window on (") + SDL_GetError() +
                "); use --headless or --screenshot FILE";
        return nullptr;
    }
    w->videoStarted_ = true;
    // SDL falls back to drivers that draw into memory when it finds no screen; a window
    // there would be invisible and never closed, so that is no display either.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string(driver) == "offscreen";
    if (!driver || (offscreen && !options.acceptOffscreen) || std::string(driver) == "dummy" ||
        std::string(driver) == "evdev") {
        failure = Failure::NoDisplay;
        error = std::string("no display to open the window on (only the ") + (driver ? driver : "unknown") +
                " video driver is available); use --headless or --screenshot FILE";
        return nullptr;
    }
    // Portrait, 90 % of the usable height of the display the window opens on.
    SDL_Rect usable{0, 0, SceneRenderer::kWidth, SceneRenderer::kHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    int height = std::max(320, static_cast<int>(usable.h * kDisplayShare));
    int width = height * SceneRenderer::kWidth / SceneRenderer::kHeight;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return error = std::string("cannot open the window: ") + SDL_GetError(), nullptr;
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    // The "renderer" setting: "auto" (a graphics card's renderer where there is one, else
    // SDL's software renderer), "hardware" (the card's, or whatever GL there is) or "software".
    const std::string choice = Settings::Get("renderer", "auto");
    if (choice != "software") {
        w->renderer_ =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (w->renderer_ && choice == "auto" && GlDrawsOnTheProcessor(w->renderer_)) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return error = std::string("cannot start a renderer: ") + SDL_GetError(), nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->rendererName_ = info.name ? info.name : "unknown";
    // Letterboxing: the logical frame keeps its aspect however the window is shaped.
    SDL_RenderSetLogicalSize(w->renderer_, SceneRenderer::kWidth, SceneRenderer::kHeight);
    w->text_ = TextRenderer::Create(error);
    if (!w->text_) return nullptr;
    w->scene_ = std::make_unique<SceneRenderer>(w->renderer_, *w->text_);
    failure = Failure::None;
    return w;
}

// The scene was built on the text renderer and the SDL renderer, so it goes first. The SDL
// renderer in turn goes before its window, and the video subsystem last.
GameWindow::~GameWindow() {
    scene_.reset();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain fullscreen, so either mode counts as
    // full. The state is read from the window itself, and appliedFullscreen_ is left alone.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    if (key.keysym.sym == SDLK_F11) {
        if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullscreen();
        return;
    }
    // Escape is the back key: one press, one back, however long it is held.
    // A held key is held from its press to its release (a held arrow moves
    // the sliding board on every frame); the system's repeats count as
    // presses only.
    std::string name = KeyName(key.keysym.sym);
    if (name.empty()) return;
    if (key.type == SDL_KEYUP) {
        input.QueueKeyUp(name);
    } else if (!key.repeat) {
        input.QueueKeyDown(name);
    } else if (name != "Escape") {
        input.QueueKey(name);
    }
}

void GameWindow::HandleFinger(const SDL_TouchFingerEvent& finger, Input& input) {
    // The renderer maps finger positions onto the logical frame, 0..1 across it.
    Vec2 p{finger.x * SceneRenderer::kWidth, finger.y * SceneRenderer::kHeight};
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == finger.fingerId; });
    // Erasing keeps the order of the remaining fingers, so the list stays sorted by when each
    // finger came down.
    if (finger.type == SDL_FINGERUP) {
        if (it != fingers_.end()) fingers_.erase(it);
    } else if (it != fingers_.end()) {
        // Down and motion are treated alike: a known finger is moved, and an unknown one is added
        // even if its first event is a motion.
        it->second = p;
    } else {
        fingers_.push_back({finger.fingerId, p});
    }
    // The complete list is handed over on every finger event, including an empty one when the last
    // finger lifts.
    std::vector<Touch> touches;
    for (auto& [id, at] : fingers_) touches.push_back({static_cast<int>(id), at});
    input.SetTouches(std::move(touches));
}

bool GameWindow::PumpEvents(Input& input) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key, input);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                float steps = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                if (steps != 0) input.QueueWheel(steps);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(e.tfinger, input);
                break;
            case SDL_WINDOWEVENT:
                // Shown again, uncovered, resized: what is on the screen may be gone.
                scene_->ForgetLastFrame();
                break;
            default:
                break;
        }
    }
    return open;
}

// Compares the request with what was last applied and acts only on differences, so calling it
// every frame costs little and does not undo what the player did to the window.
void GameWindow::ApplyScreenRequest() {
    const ScreenRequest& want = Screen::Requested();
    if (want.neverSleep != (appliedNeverSleep_ == 1)) {
        appliedNeverSleep_ = want.neverSleep ? 1 : 0;
        if (want.neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    if (want.width > 0 && want.height > 0 && (want.width != appliedWidth_ || want.height != appliedHeight_)) {
        // Recorded before the fit is checked, so a size too large for the display is passed over
        // once and not tried again each frame.
        appliedWidth_ = want.width, appliedHeight_ = want.height;
        SDL_Rect usable{};
        // A negative index means SDL could not tell the display; the size check then uses display
        // 0.
        int display = SDL_GetWindowDisplayIndex(window_);
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0 && want.width <= usable.w &&
            want.height <= usable.h) {
            SDL_SetWindowSize(window_, want.width, want.height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
    // -1 means nothing has been applied yet. A first request for windowed mode is then merely
    // recorded, while a first request for fullscreen takes effect; later on, each change in either
    // direction is applied.
    if (static_cast<int>(want.fullscreen) != appliedFullscreen_) {
        // Only a change is applied, so F11 stays the player's own choice in between.
        if (appliedFullscreen_ != -1 || want.fullscreen)
            SDL_SetWindowFullscreen(window_, want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        appliedFullscreen_ = want.fullscreen ? 1 : 0;
    }
}

bool GameWindow::Present(Engine& engine, const std::string& fallbackLanguage) {
    scene_->FollowLanguage(engine, fallbackLanguage);
    // SDL's software renderer draws into the window's own surface, which keeps its pixels
    // from one frame to the next: at one pixel per canvas pixel a changed frame repaints
    // only where it changed. Scaled, or on a graphics card, every frame is drawn whole.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scene_->KeepPixels(
        rendererName_ == "software" && w == SceneRenderer::kWidth && h == SceneRenderer::kHeight,
        SDL_GetWindowPixelFormat(window_));
    if (!scene_->Draw(engine, true)) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace grovanta::platform::sdl
