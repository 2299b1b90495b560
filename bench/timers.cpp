// The key refill timers and the rewarded-video dispatch. Figures: the start
// of the main scene's checks of all six timers after 30 days away (each adds
// its keys and starts a new interval), and one frame's dispatch and network
// step with no video and no reward, the cost every frame of play carries.
// The timers' checks and the whole frame run on a store in memory and on a
// SQLite file ("sqlite" 0 and 1), their commits included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchStore.h"
#include "app/GameSession.h"
#include "core/DataController.h"
#include "platform/AdNetworks.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "services/AdManager.h"
#include "timers/BoxGameMakeTimer_Ctrl.h"
#include "timers/DailyKeyTimer.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "timers/KeyTimer_Ctrl.h"

namespace {

using grovanta::GameSession;
using grovanta::platform::DateTime;

const DateTime kNow{2024, 3, 1, 12, 0, 0};

std::unique_ptr<GameSession> Game(const grovanta::bench::BenchStore& store) {
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.virtualStart = kNow;
    auto session = std::make_unique<GameSession>(store.Open(), config);
    session->Frames(2);
    return session;
}

// Every counter spent and every interval begun 30 days ago, as a player who
// used everything and left for a month.
void LeftThirtyDaysAgo(GameSession& game) {
    auto& p = game.Prefs();
    const std::string then = game.Clock().Now().AddSeconds(-30 * 86400).ToText();
    for (const char* key : {"KEYTimerStr", "AutoKEYTimerStr", "BoxGameKEYTimerStr", "KEYTimerBoxMini",
                            "KEYTimerRoulette", "KEYTimerGiftbox"})
        p.SetString(key, then);
    for (const char* key : {"currentCoolTree", "AutoItem", "BoxGameKey", "KEY_COUNTBoxMini",
                            "KEY_COUNTRoulette", "KEY_COUNTGiftbox", "ADS_COUNTBoxMini", "ADS_COUNTRoulette"})
        p.SetInt(key, 0);
}

void BM_StartChecksOfAllSixTimersAfter30DaysAway(benchmark::State& state) {
    const grovanta::bench::BenchStore store(state.range(0) != 0);
    auto game = Game(store);
    auto& engine = game->GetEngine();
    std::vector<grovanta::RefillTimer*> timers{engine.FindComponent<grovanta::KeyTimer_Ctrl>(),
                                               engine.FindComponent<grovanta::AutoMakeTimer_Ctrl>(),
                                               engine.FindComponent<grovanta::BoxGameMakeTimer_Ctrl>(),
                                               engine.FindComponent<grovanta::BoxMiniAdsTimer_Ctrl>(),
                                               engine.FindComponent<grovanta::RouleTimer_Ctrl>(),
                                               engine.FindComponent<grovanta::GiftboxTimer_Ctrl>()};
    for (auto* t : timers)
        if (!t) state.SkipWithError("a timer is missing from the main scene");
    auto* data = engine.FindComponent<grovanta::DataController>();
    for (auto _ : state) {
        {
            // The month away is one write to the file, outside the timed part.
            auto away = engine.Action();
            LeftThirtyDaysAgo(*game);
        }
        // The countdowns of the last round end before the next one starts theirs.
        for (auto* t : timers) t->StopAllRoutines();
        auto start = std::chrono::steady_clock::now();
        {
            auto action = engine.Action();
            for (auto* t : timers) t->Start();
        }
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["charges"] = data->currentCoolTree();
}
BENCHMARK(BM_StartChecksOfAllSixTimersAfter30DaysAway)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What a frame of play spends on rewarded videos when none plays and none is owed.
void BM_IdleDispatchAndNetworks(benchmark::State& state) {
    const grovanta::bench::BenchStore store(false);
    auto game = Game(store);
    auto& engine = game->GetEngine();
    auto* ads = engine.FindComponent<grovanta::AdManager>();
    for (auto _ : state) {
        ads->Update();
        engine.Ads().Advance(1.0 / 60);
    }
}
BENCHMARK(BM_IdleDispatchAndNetworks)->Unit(benchmark::kNanosecond);

// A whole frame of a fresh main scene, for scale.
void BM_FreshMainSceneFrame(benchmark::State& state) {
    const grovanta::bench::BenchStore store(state.range(0) != 0);
    auto game = Game(store);
    for (auto _ : state) game->Step();
}
BENCHMARK(BM_FreshMainSceneFrame)->Arg(0)->Arg(1)->ArgName("sqlite")->Unit(benchmark::kMicrosecond);

}  // namespace
