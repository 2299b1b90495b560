// The sliding-tile board. Figures: one move with its merges, the new tile
// and the checks on the plain model and through the board controller (no
// frames, so no animation runs); whole games of a random player, on the
// model and in the headless game at full speed (frames of 1/60 s). The
// controller's move runs on a store in memory and on a SQLite file
// ("sqlite" 0 and 1): a move is a player's action, and its writes reach the
// disk before the next frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchStore.h"
#include "app/GameSession.h"
#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "minigames/slidingtile/SlideBoardModel.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"

namespace {

using grovanta::GameSession;
using grovanta::platform::Random;
using namespace grovanta::slidingtile;

// A half-full board where a left move merges four pairs.
SlideBoardModel MergingBoard() {
    SlideBoardModel board;
    int32_t id = 1;
    const int32_t amounts[4][4] = {{2, 2, 4, 4}, {8, 8, 0, 0}, {16, 0, 16, 0}, {0, 0, 0, 2}};
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col)
            if (amounts[row][col]) board.Place(id++, {col, row}, amounts[row][col]);
    return board;
}

// One move as the board's steps run it: the move, the end of the merges, the
// win and full-board checks, a new tile where it changed anything.
bool PlayMove(SlideBoardModel& board, MoveDir dir, Random& random, int32_t& nextID) {
    SlideBoardModel::MoveResult r = board.Move(dir);
    board.ClearMerged();
    if (board.HighestAmount() >= SlideBoardModel::kWinAmount) return false;
    if (r.totalMoved > 0 && board.EmptyCount() > 0) {
        const int32_t amount = SlideBoardModel::SpawnAmount(random.Value());
        board.Place(nextID++, board.EmptyCell(random.Range(0, board.EmptyCount())), amount);
    }
    return board.AnyMoveChanges();
}

void BM_SlideModelMove(benchmark::State& state) {
    const SlideBoardModel start = MergingBoard();
    Random random(7);
    int32_t nextID = 100;
    for (auto _ : state) {
        SlideBoardModel board = start;
        benchmark::DoNotOptimize(PlayMove(board, MoveDir::LEFT, random, nextID));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SlideModelMove)->Repetitions(5)->ReportAggregatesOnly(true);

MoveDir RandomDir(Random& random) { return static_cast<MoveDir>(random.Range(1, 5)); }

void BM_SlideModelRandomGame(benchmark::State& state) {
    Random random(11);
    int64_t moves = 0;
    for (auto _ : state) {
        SlideBoardModel board;
        int32_t nextID = 1;
        for (int i = 0; i < 2; ++i)
            board.Place(nextID++, board.EmptyCell(random.Range(0, board.EmptyCount())), 2);
        while (PlayMove(board, RandomDir(random), random, nextID)) ++moves;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / state.iterations());
}
BENCHMARK(BM_SlideModelRandomGame)->Repetitions(3)->ReportAggregatesOnly(true);

std::unique_ptr<GameSession> OpenBoard(const grovanta::bench::BenchStore& store) {
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
    auto session = std::make_unique<GameSession>(store.Open(), config);
    session->Wait(1.2);
    session->GetEngine().FindComponent<RB_GameManager>()->Ani_SlideFalse();
    session->Wait(0.7);
    return session;
}

// A direction that changes the board, drawn at random among those that do.
MoveDir MovingDir(const SlideBoardModel& board, Random& random) {
    for (;;) {
        const MoveDir dir = RandomDir(random);
        SlideBoardModel trial = board;
        const SlideBoardModel::MoveResult result = trial.Move(dir);
        if (result.totalMoved > 0 || result.merges > 0) return dir;
    }
}

// The controller's own steps for one move, called in a row: the tiles' slides
// are started but no frame runs them. Only moves that move are timed: one
// that changes nothing costs the controller next to nothing and would make
// the mean look better than a player's moves are. What the move writes
// commits at its end as one action, as the frame of a key press commits it.
void BM_SlideControllerMove(benchmark::State& state) {
    const grovanta::bench::BenchStore store(state.range(0) != 0);
    auto session = OpenBoard(store);
    RB_GameManager* gm = session->GetEngine().FindComponent<RB_GameManager>();
    Random random(5);
    for (auto _ : state) {
        state.PauseTiming();
        if (!gm->Board().AnyMoveChanges() || gm->Board().HighestAmount() >= 2048) {
            gm->OnLoadLevel();
            session->Step();
            session->Wait(0.3);
        }
        const MoveDir dir = MovingDir(gm->Board(), random);
        state.ResumeTiming();
        auto move = session->GetEngine().Action();
        gm->currentDir = dir;
        gm->OnMoving();
        gm->OnMerging();
        gm->timer = -1;
        gm->OnChecking();
        gm->timer = -1;
        gm->OnSpawning();
        gm->Machine().SetCurrentState(GameManagerState::WAITING);
    }
}
BENCHMARK(BM_SlideControllerMove)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A random player in the headless game: a key per move, frames until the
// board takes moves again, until the game is over.
void BM_SlideHeadlessRandomGame(benchmark::State& state) {
    const grovanta::bench::BenchStore store(false);
    auto session = OpenBoard(store);
    auto& engine = session->GetEngine();
    RB_GameManager* gm = engine.FindComponent<RB_GameManager>();
    Random random(3);
    static const char* const kKeys[] = {"Left", "Right", "Up", "Down"};
    int64_t frames = 0;
    for (auto _ : state) {
        gm->OnLoadLevel();
        // A stuck board ends the game only after both a vertical and a
        // horizontal request failed, so the player keeps pressing until then.
        while (!gm->Machine().In(GameManagerState::GAMEOVER) && !gm->Machine().In(GameManagerState::WIN)) {
            if (gm->Machine().In(GameManagerState::WAITING))
                engine.GetInput().QueueKey(kKeys[random.Range(0, 4)]);
            if (gm->TileDestroyPanel && gm->TileDestroyPanel->ActiveSelf()) gm->TileDestroyPanel_Off();
            session->Step();
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_SlideHeadlessRandomGame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
