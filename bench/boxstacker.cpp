// The box stacker. Figures: one physics step with 80 boxes in play on a pile
// (the goal is at most 200 us), one frame of the box stacker's game logic with
// that pile (at most 1 ms), and the way home: from "BoxStacker" to the first
// frame of "Play_01" on a full board (goal 150 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/BoxSpawner.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Physics2D.h"

namespace {

using grovanta::BoxGameController;
using grovanta::GameSession;

std::unique_ptr<GameSession> Open(bool fullBoard) {
    auto store = std::make_unique<grovanta::platform::MemoryPreferenceStore>();
    store->SetInt("ReviewYesCheck", 1);
    if (fullBoard) {
        // One tree of each of the 60 levels and 40 more on the low levels.
        std::string tiles;
        for (int t = 0; t < 100; ++t) {
            const int level = t < 60 ? t + 1 : t - 59;
            if (!tiles.empty()) tiles += ',';
            tiles += std::to_string(t % 10) + "." + std::to_string(t / 10) + "." + std::to_string(level);
        }
        store->SetString("TileList", tiles);
        store->SetInt("ObjChildCount", 100);
        store->SetInt("maxAllTree", 100);
    }
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
    auto session = std::make_unique<GameSession>(std::move(store), config);
    session->Frames(2);
    return session;
}

void Enter(GameSession& session) {
    session.GetEngine().LoadScene("BoxStacker");
    session.Frames(3);
}

// 80 boxes in play: two columns of 40 side by side on the ground, each box
// touching the ones around it, as on a tall pile.
void PileUp(GameSession& session) {
    auto& engine = session.GetEngine();
    auto* game = engine.FindComponent<BoxGameController>();
    // The dropper stays still, so the view holds; the game itself must not end on a box.
    game->boxSpawner->SetActive(false);
    for (int i = 0; i < 80; ++i) {
        grovanta::platform::SceneObject* box = game->GetBoxObject();
        box->position = {-0.66f + 1.32f * static_cast<float>(i % 2), 0.55f + 1.1f * static_cast<float>(i / 2),
                         0};
        box->rotation = 0;
        box->SetActive(true);
    }
    // Settles the pile; its boxes stay awake, as a pile being landed on is.
    session.Frames(10);
}

// One fixed step with the whole pile awake.
void BM_BoxStackerPhysicsStep(benchmark::State& state) {
    auto session = Open(false);
    Enter(*session);
    PileUp(*session);
    grovanta::platform::PhysicsWorld2D* world = session->GetEngine().PhysicsIfAny();
    int64_t awake = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world->WakeAll();
        state.ResumeTiming();
        world->Step();
        benchmark::ClobberMemory();
        awake += world->AwakeCount();
    }
    state.counters["bodies"] = world->BodyCount();
    state.counters["awake boxes"] = static_cast<double>(awake) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoxStackerPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of the box stacker with its pile awake: the dropper, the view,
// the controller, the physics step and its contacts, the routines.
void BM_BoxStackerFrame(benchmark::State& state) {
    auto session = Open(false);
    Enter(*session);
    PileUp(*session);
    session->GetEngine().FindComponent<BoxGameController>()->boxSpawner->SetActive(true);
    grovanta::platform::PhysicsWorld2D* world = session->GetEngine().PhysicsIfAny();
    for (auto _ : state) {
        state.PauseTiming();
        world->WakeAll();
        state.ResumeTiming();
        session->Step();
    }
}
BENCHMARK(BM_BoxStackerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The way home on a full board: the load at the end of the frame and the main
// scene's first frame.
void BM_BoxStackerToMainScreen(benchmark::State& state) {
    auto session = Open(true);
    for (auto _ : state) {
        state.PauseTiming();
        Enter(*session);
        session->GetEngine().FindComponent<BoxGameController>()->MainGameOn();
        state.ResumeTiming();
        session->Step();  // the load runs at the end of this frame
        session->Step();  // the main scene's first frame
    }
}
BENCHMARK(BM_BoxStackerToMainScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
