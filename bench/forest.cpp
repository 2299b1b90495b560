// The forest board at its fullest: 100 trees on the 100 tiles, auto-merge
// running. Figures: one frame of the main scene's game logic (the mean over
// the frames of a run, and the frame in which a step ends: save, recount,
// spawn attempt), and one full save of the 100-tree board.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/DataController.h"
#include "forest/DragAndDrop.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TileMapCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeCoolMaker.h"
#include "forest/TreeInfo.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using grovanta::DataController;
using grovanta::ForLoopCtrl;
using grovanta::GameSession;
using grovanta::TileSavePosition;

// 100 trees, two of every level from 1 to 50 in a scattered order, so every
// step of auto-merge finds a pair far apart.
std::string FullBoard() {
    std::string tiles;
    for (int t = 0; t < 100; ++t) {
        int x = (t * 7) % 10, y = t / 10;
        int level = 1 + (t * 37) % 50;
        if (!tiles.empty()) tiles += ',';
        tiles += std::to_string(x) + "." + std::to_string(y) + "." + std::to_string(level);
    }
    return tiles;
}

class FullForest {
  public:
    explicit FullForest(bool sqlite) {
        std::unique_ptr<grovanta::platform::PreferenceStore> store;
        if (sqlite) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "grovanta-forest-XXXXXX").string();
            folder_ = mkdtemp(pattern.data()) ? pattern : "";
            std::string error;
            store = grovanta::platform::SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error);
            if (!store) throw std::runtime_error(error);
        } else {
            store = std::make_unique<grovanta::platform::MemoryPreferenceStore>();
        }
        store->SetString("TileList", FullBoard());
        store->SetInt("ObjChildCount", 100);
        store->SetInt("maxAllTree", 100);
        store->SetInt("AutoItem", 50);
        store->SetInt("MaxAutoItem", 50);
        // One long run, so the figures are of steps, not of runs starting.
        store->SetFloat("AutoTimer", 100000);
        GameSession::Config config;
        // No time server answers here; asking one would only add failed requests.
        config.settings.emplace("timeServerUrl", "");
        config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
        session = std::make_unique<GameSession>(std::move(store), config);
        session->Wait(0.6);
        auto& engine = session->GetEngine();
        board = engine.FindComponent<TileSavePosition>();
        loop = engine.FindComponent<ForLoopCtrl>();
        data = engine.FindComponent<DataController>();
    }
    ~FullForest() {
        session.reset();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    std::unique_ptr<GameSession> session;
    TileSavePosition* board = nullptr;
    ForLoopCtrl* loop = nullptr;
    DataController* data = nullptr;

  private:
    std::string folder_;
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Every frame of an auto-merge run on the full board. The board empties as it
// merges, so it is built anew every 20 s of game time; only frames are timed.
void BM_ForestFrameAutoMerge(benchmark::State& state) {
    constexpr int kFramesPerBoard = 1200;
    auto game = std::make_unique<FullForest>(state.range(0) != 0);
    game->loop->AutoItemOn();
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kFramesPerBoard) {
            game.reset();
            game = std::make_unique<FullForest>(state.range(0) != 0);
            game->loop->AutoItemOn();
            frames = 1;
        }
        auto start = std::chrono::steady_clock::now();
        game->session->Step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(start, end));
    }
    if (!game->data->AutoRutinebool) state.SkipWithError("auto-merge stopped");
}
BENCHMARK(BM_ForestFrameAutoMerge)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Only the frame in which a step ends: the board is saved and recounted, the
// next pair searched and a base tree attempted.
void BM_ForestStepEndFrame(benchmark::State& state) {
    auto game = std::make_unique<FullForest>(state.range(0) != 0);
    game->loop->AutoItemOn();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > 15) {
            game.reset();
            game = std::make_unique<FullForest>(state.range(0) != 0);
            game->loop->AutoItemOn();
            steps = 1;
        }
        for (int i = 0; i < 200; ++i) {
            bool moving = game->loop->AutoMovebool;
            auto start = std::chrono::steady_clock::now();
            game->session->Step();
            auto end = std::chrono::steady_clock::now();
            if (moving && !game->loop->AutoMovebool) {
                state.SetIterationTime(Seconds(start, end));
                break;
            }
        }
    }
}
BENCHMARK(BM_ForestStepEndFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A full save of the 100-tree board, as every drop and step end does it. The
// store skips a write of the text it already holds, so the first tree takes
// one of two levels in turn and every save really writes a new board.
void BM_SaveFullBoard(benchmark::State& state) {
    FullForest game(state.range(0) != 0);
    if (game.board->Object().ChildCount() != 100) state.SkipWithError("the board is not full");
    auto* first = grovanta::TreeInfo::Of(game.board->Object().GetChild(0));
    if (!first) state.SkipWithError("the board has no first tree");
    const int32_t levels[2] = {first->TreeNum, first->TreeNum % 50 + 1};
    int turn = 0;
    for (auto _ : state) {
        first->TreeNum = levels[turn ^= 1];
        game.board->CheckTileList();
        game.board->TileListSave();
    }
    // Two saves in a row differ in one level, so the last one holding is every one holding.
    const std::string* saved = game.session->GetEngine().Prefs().PeekString("TileList");
    if (!saved || *saved != game.board->Tile) state.SkipWithError("the store does not hold the last save");
}
BENCHMARK(BM_SaveFullBoard)->Arg(0)->Arg(1)->ArgName("sqlite")->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The parts of a step's end, one by one, on the full board.
void BM_RecountFullBoard(benchmark::State& state) {
    FullForest game(false);
    for (auto _ : state) game.loop->FindTreeLevelLoad();
}
BENCHMARK(BM_RecountFullBoard)->Unit(benchmark::kMicrosecond);

void BM_EditColoursOnAndOff(benchmark::State& state) {
    FullForest game(false);
    auto* tiles = game.board->tileMapCtrl;
    for (auto _ : state) {
        tiles->TileEditOn();
        tiles->TileEditOff();
    }
}
BENCHMARK(BM_EditColoursOnAndOff)->Unit(benchmark::kMicrosecond);

void BM_FreeTileRefresh(benchmark::State& state) {
    FullForest game(false);
    for (auto _ : state) game.board->tileMapCtrl->TilePlaceListRemove();
}
BENCHMARK(BM_FreeTileRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void BM_MouseUpCheckFullBoard(benchmark::State& state) {
    FullForest game(false);
    auto* drag = static_cast<grovanta::DragAndDrop*>(game.board->dragAndDrop);
    for (auto _ : state) drag->MouseUpCheck();
}
BENCHMARK(BM_MouseUpCheckFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The create button pressed on a full board, as every step's end does: a warning.
void BM_CreateButtonOnFullBoard(benchmark::State& state) {
    FullForest game(false);
    auto* maker = game.session->GetEngine().FindComponent<grovanta::TreeCoolMaker>();
    for (auto _ : state) maker->TreeCoolMake();
}
BENCHMARK(BM_CreateButtonOnFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
