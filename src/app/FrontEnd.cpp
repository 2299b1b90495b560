// The window side of the game: the windowed loop, screenshots and the art sheet.
#include "app/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/WindowSide.h"
#include "platform/Browser.h"
#include "platform/EndSignals.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Share.h"
#include "platform/sdl/ArtBook.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"

namespace grovanta {

namespace {

// A slow frame (the window dragged, the machine busy) counts as at most this
// much game time, so timers never leap; a zero frame still moves time a little.
constexpr double kLongestFrame = 0.1;
constexpr double kShortestFrame = 1.0 / 1000;
// The loop never runs faster than this, vsync or not: a phone game's 60 frames a second.
constexpr double kFastestFrame = 1.0 / 60;
// While the picture stays the same the game steps this often, woken at once by input.
constexpr double kStillFrame = 1.0 / 20;
// Seconds without input after which the window rests, and how often it draws then.
constexpr double kRestAfter = 3;
constexpr double kRestingFrame = 1.0 / 10;

platform::sdl::OffscreenFrame* SharedOffscreen(std::string& error) {
    // Fonts are opened once per process; the driver may ask for many screenshots.
    static std::unique_ptr<platform::sdl::OffscreenFrame> frame;
    if (!frame) frame = platform::sdl::OffscreenFrame::Create(error);
    return frame.get();
}

}  // namespace

int RunWindowed(GameSession& session) {
    using platform::sdl::GameWindow;
    std::string error;
    GameWindow::Failure failure = GameWindow::Failure::None;
    auto window = GameWindow::Open(platform::Settings::Get("gameTitle", "Grovanta"), error, failure);
    if (!window) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    // The music already started on the silent output goes on through the speakers.
    platform::ScopedAudioDevice sound(session.GetEngine());
    // A player's links (the store page) open in the desktop's browser.
    platform::DesktopBrowser desktop;
    platform::ScopedBrowser browser(desktop);
    // What the share chooser copies goes to the desktop's clipboard.
    platform::sdl::SdlClipboard systemClipboard;
    platform::ScopedClipboard clipboard(systemClipboard);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    bool shown = false;
    uint64_t lastInput = last, lastDrawn = 0;
    uint64_t starts = session.Starts();
    while (window->PumpEvents(session.GetEngine().GetInput())) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (session.GetEngine().GetInput().Pending()) lastInput = now;
        double dt = std::clamp((now - last) / frequency, kShortestFrame, kLongestFrame);
        last = now;
        session.Step(dt);
        // An import started the game again on a new engine: the sound follows it.
        if (session.Starts() != starts) {
            starts = session.Starts();
            sound.MoveTo(session.GetEngine());
        }
        if (session.GetEngine().QuitRequested()) break;
        if (int signal = platform::CaughtEndSignal()) {
            platform::LogLine(std::string("window: ") + platform::EndSignalName(signal) + "; the game ends");
            break;
        }
        window->ApplyScreenRequest();
        // Left alone for a while, the game's own little motions (fluttering leaves, a
        // glowing button) are drawn ten times a second at most; the next touch brings back 60.
        const bool resting = (now - lastInput) / frequency > kRestAfter;
        bool drawn = false;
        if (!resting || (now - lastDrawn) / frequency >= kRestingFrame) {
            drawn = window->Present(session.GetEngine(), session.Language());
            if (drawn) lastDrawn = now;
        }
        if (!shown) {
            shown = true;
            char line[160];
            std::snprintf(
                line, sizeof line, "window: first frame after %.2f s (%s renderer%s)",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - LaunchTime()).count(),
                window->RendererName().c_str(), window->VSync() ? ", vsync" : "");
            platform::LogLine(line);
        }
        // Vsync paces the loop where the display really waits; where it only claims to (a
        // virtual display, some drivers) the loop rests so it does not burn a core. A frame
        // that changed nothing on the screen rests longer, until the next event or the next
        // tick of a still picture: labels and timers move in whole seconds, and a press
        // wakes the loop at once.
        double spent = (SDL_GetPerformanceCounter() - last) / frequency;
        if (!drawn || resting) {
            if (spent < kStillFrame)
                SDL_WaitEventTimeout(nullptr, static_cast<int>((kStillFrame - spent) * 1000));
        } else if (spent < kFastestFrame) {
            SDL_Delay(static_cast<uint32_t>((kFastestFrame - spent) * 1000));
        }
    }
    // Nothing to save: every change reached the store when it happened.
    return 0;
}

int RunScreenshot(GameSession& session, const std::string& file, double afterSeconds) {
    std::string error;
    // At least one frame, so every label has had its first refresh.
    const uint64_t firstFrame = session.GetEngine().FrameCount();
    session.Wait(afterSeconds);
    if (session.GetEngine().FrameCount() == firstFrame) session.Step();
    if (!RenderScreenshot(session.GetEngine(), file, error)) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

bool RenderScreenshot(platform::Engine& engine, const std::string& file, std::string& error) {
    platform::sdl::OffscreenFrame* frame = SharedOffscreen(error);
    if (!frame) return false;
    frame->Render(engine);
    return frame->SavePng(file, error);
}

int RunArtSheet(const std::string& file) {
    std::string error;
    if (!platform::sdl::WriteArtSheet(file, error)) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

int RunIcon(int size, const std::string& file) {
    std::string error;
    if (!platform::sdl::WriteAppIcon(size, file, error)) {
        std::fprintf(stderr, "grovanta: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace grovanta

// What the game finds in the module (app/WindowSide.h).
extern "C" __attribute__((visibility("default"))) const grovanta::WindowSide* GrovantaWindowSide() {
    static const grovanta::WindowSide side = [] {
        grovanta::WindowSide s;
        s.runWindowed = grovanta::RunWindowed;
        s.runScreenshot = grovanta::RunScreenshot;
        s.renderScreenshot = grovanta::RenderScreenshot;
        s.runArtSheet = grovanta::RunArtSheet;
        s.runIcon = grovanta::RunIcon;
        return s;
    }();
    return &side;
}
