// The economy at its heaviest: a full board of 100 trees with every level
// on it, six special trees, leaves of 850 digits, auto-merge and fever on.
// Figures: one frame of the main scene's game logic, the frame in which a
// second of income is paid and written to a real SQLite store, and that
// store write on its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/DataController.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using grovanta::DataController;
using grovanta::GameSession;
using grovanta::platform::BigInteger;

std::string LongGold() {
    std::string digits = "9";
    while (digits.size() < 850) digits += static_cast<char>('0' + digits.size() % 10);
    return digits;
}

class HardestState {
  public:
    // On a SQLite file, as played; or on a memory store, so only the game's own work is timed.
    HardestState(bool fever, bool sqlite) {
        std::unique_ptr<grovanta::platform::PreferenceStore> store;
        if (sqlite) {
            std::string pattern = (std::filesystem::temp_directory_path() / "grovanta-bench-XXXXXX").string();
            folder_ = mkdtemp(pattern.data()) ? pattern : "";
            std::string error;
            store = grovanta::platform::SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error);
            if (!store) throw std::runtime_error(error);
        } else {
            store = std::make_unique<grovanta::platform::MemoryPreferenceStore>();
        }
        // A full board: one tree of each of the 60 levels and 40 more on the low levels.
        std::string tiles;
        for (int t = 0; t < 100; ++t) {
            int level = t < 60 ? t + 1 : t - 59;
            if (!tiles.empty()) tiles += ',';
            tiles += std::to_string(t % 10) + "." + std::to_string(t / 10) + "." + std::to_string(level);
        }
        store->SetString("TileList", tiles);
        store->SetInt("ObjChildCount", 100);
        store->SetInt("maxAllTree", 100);
        // Every special tree bought before this run.
        for (const char* name :
             {"Ruby Tree", "Amber Tree", "Topaz Tree", "Peridot Tree", "Emerald Tree", "Jade Tree"})
            store->SetInt(std::string(name) + "_isPurchased", 1);
        GameSession::Config config;
        // No time server answers here; asking one would only add failed requests.
        config.settings.emplace("timeServerUrl", "");
        config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
        session = std::make_unique<GameSession>(std::move(store), config);
        session->Frames(2);
        data = session->GetEngine().FindComponent<DataController>();
        data->SetGold(*BigInteger::Parse(LongGold()));
        grovanta::platform::Value ignored;
        std::string why;
        auto& engine = session->GetEngine();
        if (fever) {
            // The red potion, where the potions are in the scene; the flag itself otherwise.
            if (!grovanta::platform::Registry::Call(engine, "GM.RedItemUse", {}, ignored, why))
                data->feverbool = true;
        }
        // Auto-merge: the purple potion, where the board has it; the flag itself otherwise.
        if (!grovanta::platform::Registry::Call(engine, "ForLoopCtrl.AutoItemOn", {}, ignored, why))
            data->AutoRutinebool = true;
        session->Frames(1);
    }
    ~HardestState() {
        session.reset();
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<GameSession> session;
    DataController* data = nullptr;

  private:
    std::string folder_;
};

// The hardest state wears off as it is played: auto-merge merges pairs faster
// than the create step refills the board, and the auto item runs out after
// its ten seconds. A game is built anew whenever it no longer shows that
// state, outside the timed part; the counters say what the timed frames saw.
constexpr int kFullBoard = 100;
constexpr int kWornBoard = 95;

bool Worn(const HardestState& game) {
    return !game.data->AutoRutinebool || game.data->AllTreeCount < kWornBoard;
}

void Renew(std::unique_ptr<HardestState>& game, bool fever, bool sqlite) {
    // One game at a time: the old one ends before the new one starts.
    game.reset();
    game = std::make_unique<HardestState>(fever, sqlite);
}

// What the timed frames saw, averaged: trees on the board and the share with auto-merge running.
struct Seen {
    double trees = 0, autoMerge = 0, frames = 0, rebuilds = 0;
    void Note(const HardestState& game) {
        trees += game.data->AllTreeCount;
        autoMerge += game.data->AutoRutinebool ? 1 : 0;
        frames += 1;
    }
    void Report(benchmark::State& state) const {
        if (frames == 0) return;
        state.counters["trees"] = trees / frames;
        state.counters["auto_share"] = autoMerge / frames;
        state.counters["rebuilds"] = rebuilds;
    }
};

// One frame of the main scene in the hardest state: every row paying, fever,
// auto-merge on a full board. Leaves are paid once a second, so one frame in
// sixty carries the payment and its store write, as in play.
void BM_MainSceneFrame(benchmark::State& state) {
    const bool sqlite = state.range(0) != 0;
    auto game = std::make_unique<HardestState>(/*fever=*/true, sqlite);
    if (game->data->AllTreeCount != kFullBoard) state.SkipWithError("the board is not full");
    Seen seen;
    for (auto _ : state) {
        if (Worn(*game)) {
            Renew(game, /*fever=*/true, sqlite);
            seen.rebuilds += 1;
        }
        auto start = std::chrono::steady_clock::now();
        game->session->Step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        seen.Note(*game);
    }
    seen.Report(state);
}
BENCHMARK(BM_MainSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The store write of a second's income on its own: 850-digit leaves plus one,
// written to the SQLite store, in the same game as the frames above.
void BM_MainSceneGoldWrite(benchmark::State& state) {
    HardestState game(/*fever=*/true, /*sqlite=*/true);
    const BigInteger one(1);
    for (auto _ : state) game.data->SetGold(game.data->gold() + one);
}
BENCHMARK(BM_MainSceneGoldWrite)->Unit(benchmark::kMicrosecond);

// The frame of a full second's income: 60 rows and 6 special trees pay,
// and the sum reaches the SQLite store before the frame ends.
void BM_OneSecondOfIncome(benchmark::State& state) {
    const bool sqlite = state.range(0) != 0;
    auto game = std::make_unique<HardestState>(/*fever=*/false, sqlite);
    Seen seen;
    for (auto _ : state) {
        if (Worn(*game)) {
            Renew(game, /*fever=*/false, sqlite);
            seen.rebuilds += 1;
        }
        // Frames until the one in which leaves grow; only that one is timed.
        for (int i = 0; i < 120; ++i) {
            BigInteger before = game->data->gold();
            auto start = std::chrono::steady_clock::now();
            game->session->Step();
            auto end = std::chrono::steady_clock::now();
            if (game->data->gold() != before) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                seen.Note(*game);
                break;
            }
        }
    }
    seen.Report(state);
}
BENCHMARK(BM_OneSecondOfIncome)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
