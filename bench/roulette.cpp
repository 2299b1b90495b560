// The roulette's decision: the weighted choice of a segment, sort included.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Random.h"
#include "timers/DailyBonusController.h"

namespace grovanta {
namespace {

void BM_RouletteSpinDecision(benchmark::State& state) {
    std::vector<BonusItem> items = {{0, 2, 0}, {1, 40, 60}, {2, 25, 120}, {3, 18, 180}, {4, 10, 240}, {5, 5, 300}};
    platform::Random random(7);
    for (auto _ : state) {
        const size_t d = ProbabilityController::ChoiceRandom(items, random.Value());
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_RouletteSpinDecision);

}  // namespace
}  // namespace grovanta
