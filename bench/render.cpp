// What drawing the main screen costs with SDL's software renderer (the slowest
// renderer the game may get), and how long a start takes until the first frame.
// Goals: a median frame of at most 8 ms; launch to first frame at most 1.5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Offscreen.h"

namespace {

using grovanta::GameSession;
using Clock = std::chrono::steady_clock;

// A returning player's game: the tutorial was finished on an earlier day.
std::unique_ptr<GameSession> NewSession() {
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.seed = 1;
    config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
    config.language = "en";
    return std::make_unique<GameSession>(std::make_unique<grovanta::platform::MemoryPreferenceStore>(),
                                         config);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Plain play: the tutorial closed as a player closes it.
void CloseTutorial(GameSession& session) {
    grovanta::platform::Value result;
    std::string error;
    grovanta::platform::Registry::CallText(session.GetEngine(), "GM.TutoPanel_Off", result, error);
    session.Step();
}

grovanta::platform::sdl::OffscreenFrame& Frame() {
    static std::unique_ptr<grovanta::platform::sdl::OffscreenFrame> frame = [] {
        std::string error;
        auto f = grovanta::platform::sdl::OffscreenFrame::Create(error);
        if (!f) throw std::runtime_error(error);
        return f;
    }();
    return *frame;
}

// Times a game frame and its picture together, once an iteration, after one
// picture drawn first (as after the first frame): counter median_ms.
void TimeStepAndRender(benchmark::State& state, GameSession& session) {
    Frame().Render(session.GetEngine());
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        session.Step();
        Frame().Render(session.GetEngine());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(ms);
}

// One frame of the main screen as it stands a few seconds into a game: with the popup of
// the first tree level still open over a dimmed screen (range 1), or in plain play (range 0).
void BM_RenderMainScreen(benchmark::State& state) {
    auto session = NewSession();
    session->Wait(state.range(0) ? 1 : 10);
    if (state.range(0) == 0) CloseTutorial(*session);
    Frame().Render(session->GetEngine());  // pictures and texts drawn once, as after the first frame
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        Frame().Render(session->GetEngine());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["hidden_calls"] = static_cast<double>(Frame().Scene().SkippedCalls());
}
BENCHMARK(BM_RenderMainScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

// A game frame and its picture together: the leaves counter changes every second, so texts re-render.
void BM_StepAndRenderMainScreen(benchmark::State& state) {
    auto session = NewSession();
    session->Wait(3);
    CloseTutorial(*session);
    TimeStepAndRender(state, *session);
}
BENCHMARK(BM_StepAndRenderMainScreen)->Unit(benchmark::kMillisecond)->MinTime(2);

// A late game's board: forty trees planted, so the world holds many pictures, some of them moving.
void BM_RenderFullBoard(benchmark::State& state) {
    auto session = NewSession();
    session->Wait(1);
    CloseTutorial(*session);
    grovanta::Driver driver(*session);
    driver.Execute("set DataController.maxAllTree 60");
    for (int i = 0; i < 40; ++i) {
        driver.Execute("set DataController.currentCoolTree 5");
        driver.Execute("call TreeCoolMaker.TreeCoolMake");
        session->Wait(0.3);
    }
    session->Wait(3);
    TimeStepAndRender(state, *session);
    state.counters["trees"] = std::stod(driver.Execute("get DataController.AllTreeCount"));
}
BENCHMARK(BM_RenderFullBoard)->Unit(benchmark::kMillisecond)->MinTime(2);

// From nothing to the first frame in a window: the game built on a fresh store, the
// window and its renderer opened, fonts found, every picture of the screen drawn.
// Unless a video driver is asked for, SDL's offscreen driver stands in for the
// screen, so the figure is of the same steps on any machine.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        auto start = Clock::now();
        auto session = NewSession();
        std::string error;
        grovanta::platform::sdl::GameWindow::Failure failure;
        grovanta::platform::sdl::GameWindow::Options options;
        options.acceptOffscreen = true;
        auto window = grovanta::platform::sdl::GameWindow::Open("Grovanta", error, failure, options);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        window->PumpEvents(session->GetEngine().GetInput());
        session->Step();
        window->Present(session->GetEngine(), "en");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
