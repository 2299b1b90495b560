// The achievement panel: its refresh with all nine rows (each row's counter
// text, bar and reward), as opening the panel runs it, and one count on a
// row as the rest of the game asks for it.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "economy/AchievementCtrl.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

using namespace grovanta;

std::unique_ptr<GameSession> Game() {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store->SetInt("ReviewYesCheck", 1);
    // Rows part of the way up, with counters of several digits.
    for (const char* name :
         {"AchieveVideo", "AchieveMiniGame", "AchieveExchange", "AchieveAuto", "AchieveBlue", "AchieveRed",
          "AchieveUpgrade", "AchieveRoulette", "AchieveRandomCase"}) {
        store->SetInt(std::string(name) + "_level", 3);
        store->SetString(std::string(name) + "_max", "81");
        store->SetString(std::string(name) + "_current", "1234");
    }
    GameSession::Config config;
    config.settings.emplace("timeServerUrl", "");
    config.virtualStart = platform::DateTime{2024, 3, 1, 12, 0, 0};
    auto session = std::make_unique<GameSession>(std::move(store), config);
    session->Frames(2);
    return session;
}

void BM_AchievementPanelRefresh(benchmark::State& state) {
    auto session = Game();
    auto* panel = session->GetEngine().FindComponent<AchievementCtrl>();
    if (!panel) {
        state.SkipWithError("no achievement panel");
        return;
    }
    for (auto _ : state) panel->RefreshRows();
}
BENCHMARK(BM_AchievementPanelRefresh);

void BM_AchievementCount(benchmark::State& state) {
    auto session = Game();
    auto* panel = session->GetEngine().FindComponent<AchievementCtrl>();
    if (!panel) {
        state.SkipWithError("no achievement panel");
        return;
    }
    for (auto _ : state) panel->CurrentPlus(5, 1);
}
BENCHMARK(BM_AchievementCount);

}  // namespace
