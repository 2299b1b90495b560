// What the game's core costs per call: the leaves label, reading and writing
// gold, and one frame of a busy scene. The main screen does each of these
// every frame or every second, so they must stay far below a frame's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchStore.h"
#include "app/GameSession.h"
#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SceneFile.h"
#include "platform/SqlitePreferenceStore.h"
#include "scenes/SceneHooks.h"

namespace {

using grovanta::BigIntegerCtrl_global;
using grovanta::DataController;
using grovanta::GameSession;
using namespace grovanta::platform;

std::string Digits(size_t count) {
    std::string digits;
    for (size_t i = 0; i < count; ++i) digits += static_cast<char>('1' + i % 9);
    return digits;
}

// ChangeMoney of a 4-, 30- and 861-digit amount, as the main screen's labels call it.
void BM_ChangeMoney(benchmark::State& state) {
    const std::string number = Digits(static_cast<size_t>(state.range(0)));
    BigIntegerCtrl_global formatter;
    for (auto _ : state) benchmark::DoNotOptimize(formatter.ChangeMoney(number));
}
BENCHMARK(BM_ChangeMoney)->Arg(4)->Arg(30)->Arg(861);

// The whole game on a memory store, so only the property itself is measured.
GameSession::Config BenchConfig() {
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.seed = 1;
    config.virtualStart = DateTime{2024, 3, 1, 12, 0, 0};
    return config;
}

void BM_ReadGoldCached(benchmark::State& state) {
    GameSession session(std::make_unique<MemoryPreferenceStore>(), BenchConfig());
    DataController* data = DataController::Instance();
    data->SetGold(*BigInteger::Parse(Digits(860)));
    for (auto _ : state) benchmark::DoNotOptimize(&data->gold());
}
BENCHMARK(BM_ReadGoldCached);

void BM_ReadDiamonds(benchmark::State& state) {
    GameSession session(std::make_unique<MemoryPreferenceStore>(), BenchConfig());
    DataController* data = DataController::Instance();
    data->SetDia(25);
    for (auto _ : state) benchmark::DoNotOptimize(data->Dia());
}
BENCHMARK(BM_ReadDiamonds);

// A game on a real SQLite file in a fresh folder.
class SqliteGame {
  public:
    SqliteGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grovanta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::string error;
        auto store = SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error);
        if (!store) throw std::runtime_error(error);
        session = std::make_unique<GameSession>(std::move(store), BenchConfig());
    }
    ~SqliteGame() {
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::unique_ptr<GameSession> session;

  private:
    std::string folder_;
};

// SetGold of an 860-digit amount: its decimal text, then one upsert in the file.
void BM_WriteGold860DigitsToSqlite(benchmark::State& state) {
    SqliteGame game;
    DataController* data = DataController::Instance();
    // Two amounts taken in turn, so every write really changes the row.
    const BigInteger amounts[2] = {*BigInteger::Parse(Digits(860)), *BigInteger::Parse(Digits(859) + "7")};
    int turn = 0;
    for (auto _ : state) {
        data->SetGold(amounts[turn]);
        turn ^= 1;
    }
}
BENCHMARK(BM_WriteGold860DigitsToSqlite)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The once-a-second income step: gold plus an income, written back.
void BM_AddIncomeToGoldInSqlite(benchmark::State& state) {
    SqliteGame game;
    DataController* data = DataController::Instance();
    data->SetGold(*BigInteger::Parse(Digits(860)));
    const BigInteger income = *BigInteger::Parse(Digits(850));
    for (auto _ : state) data->SetGold(data->gold() + income);
}
BENCHMARK(BM_AddIncomeToGoldInSqlite)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

struct Idle : Component {
    GROVANTA_COMPONENT(Idle)
    void Update() override {}
};

// One frame of a scene of 1,000 objects, each with a component whose per-frame step does nothing.
void BM_FrameOf1000IdleComponents(benchmark::State& state) {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2024, 3, 1, 12, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 1}};
    engine.RegisterScene("Idle", [](Engine& e) {
        for (int i = 0; i < 1000; ++i) e.CreateObject("Idle" + std::to_string(i))->AddComponent<Idle>();
    });
    engine.LoadSceneNow("Idle");
    engine.Step(1.0 / 60);  // before-first-frame steps are not part of a steady frame
    for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_FrameOf1000IdleComponents)->Unit(benchmark::kMicrosecond);

// One frame of the main scene as it stands after start-up, for comparison:
// on a store in memory and on a SQLite file ("sqlite" 0 and 1), the frame's
// commit included.
void BM_FrameOfMainScene(benchmark::State& state) {
    const grovanta::bench::BenchStore store(state.range(0) != 0);
    GameSession session(store.Open(), BenchConfig());
    session.Frames(60);
    for (auto _ : state) session.Step();
}
BENCHMARK(BM_FrameOfMainScene)->Arg(0)->Arg(1)->ArgName("sqlite")->Unit(benchmark::kMicrosecond);

// Building the main scene from nothing, as a start or a return from a minigame does:
// every object and component made, woken and started.
void BM_BuildMainScene(benchmark::State& state) {
    GameSession session(std::make_unique<MemoryPreferenceStore>(), BenchConfig());
    session.Frames(2);
    for (auto _ : state) session.GetEngine().LoadSceneNow("Play_01");
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond);

// What a run's first build adds: reading the main scene's files and checking
// every name in them (later builds start from what was read).
void BM_ReadAndCheckMainScene(benchmark::State& state) {
    const grovanta::platform::SceneHooks hooks = grovanta::SceneHooksFor(nullptr);
    for (auto _ : state) grovanta::platform::CheckSceneFiles("Play_01", hooks);
}
BENCHMARK(BM_ReadAndCheckMainScene)->Unit(benchmark::kMillisecond);

}  // namespace
