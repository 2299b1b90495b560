// The random tree draw: the decision of one draw (the band and the price of
// the best level, and the level drawn from the seeded source), and a whole
// diamond draw pressed on the panel of the headless main scene (the payment,
// the drawn tree kept in the store, the labels and the result's delayed call).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "core/DataController.h"
#include "economy/RandomCaseCtrl.h"
#include "economy/RandomDrawModel.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"

namespace {

using namespace grovanta;

void BM_DrawDecision(benchmark::State& state) {
    platform::Random random(20240301);
    int32_t best = 8;
    for (auto _ : state) {
        const draw::Band band = draw::BandFor(best);
        benchmark::DoNotOptimize(draw::PriceFor(best));
        benchmark::DoNotOptimize(draw::DrawLevel(random, band));
        best = best == 60 ? 8 : best + 1;
    }
}
BENCHMARK(BM_DrawDecision);

void BM_DiamondDrawOnThePanel(benchmark::State& state) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->SetInt("ReviewYesCheck", 1);
    store->SetString("TileList", "3.3.41");
    store->SetInt("ObjChildCount", 1);
    store->SetInt("TR_FirstRandom", 1);
    GameSession::Config config;
    config.settings.emplace("timeServerUrl", "");
    config.virtualStart = platform::DateTime{2024, 3, 1, 12, 0, 0};
    GameSession session(std::move(store), config);
    session.Frames(2);
    auto* draw = session.GetEngine().FindComponent<RandomCaseCtrl>();
    auto* data = session.GetEngine().FindComponent<DataController>();
    if (!draw || !data || data->TreeLevelInt() < draw::kOpenLevel) {
        state.SkipWithError("no draw panel at tree level 41");
        return;
    }
    draw->RandomCasePanel_Open();
    for (auto _ : state) {
        draw->PushBtn();
        benchmark::DoNotOptimize(draw->RCtree);
        // Back to a panel with nothing drawn, and a frame that clears the
        // cancelled result, outside what the press costs.
        state.PauseTiming();
        draw->CancelInvoke("RandomResult_Delay");
        draw->RCtree = 0;
        data->SetDia(1000);
        session.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiamondDrawOnThePanel);

}  // namespace
