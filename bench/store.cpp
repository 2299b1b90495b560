// What the store's writes cost. The game writes the leaves total every second
// of income; what one frame or one purchase writes commits as one
// transaction, on the disk when the commit returns with synchronous=FULL (as
// the game commits an action), or handed to the operating system with NORMAL
// (as it commits a frame's income, made durable later).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/SqlitePreferenceStore.h"

namespace {

using grovanta::platform::SqlitePreferenceStore;

std::string Digits(char last) {
    std::string digits(859, '7');
    digits.front() = '9';
    return digits + last;
}

using Sync = SqlitePreferenceStore::Sync;

class StoreFixture {
  public:
    explicit StoreFixture(Sync sync = Sync::Full) {
        std::string pattern = (std::filesystem::temp_directory_path() / "grovanta-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        std::string error;
        store = SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error, sync);
        if (!store) throw std::runtime_error(error);
        // A store as full as a late game's, so the table is not a toy.
        {
            grovanta::platform::PreferenceStore::Transaction fill(*store);
            for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i);
        }
    }
    ~StoreFixture() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::unique_ptr<SqlitePreferenceStore> store;

  private:
    std::string folder_;
};

void BM_WriteLongNumberText(benchmark::State& state) {
    StoreFixture fixture;
    // Two values taken in turn, so every write really changes the row.
    const std::string values[2] = {Digits('1'), Digits('2')};
    int turn = 0;
    for (auto _ : state) {
        fixture.store->SetString("Gold", values[turn]);
        turn ^= 1;
    }
    if (fixture.store->HasUnsavedChanges()) state.SkipWithError("a write was refused");
}
BENCHMARK(BM_WriteLongNumberText)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_WriteInt(benchmark::State& state) {
    StoreFixture fixture;
    int32_t value = 0;
    for (auto _ : state) fixture.store->SetInt("DiaCount_", ++value);
}
BENCHMARK(BM_WriteInt)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

Sync SyncOf(const benchmark::State& state) { return state.range(0) == 0 ? Sync::Full : Sync::Normal; }

// Names the sync level and reports the slowest commit of the run besides the
// mean: a frame's budget is about its worst commit, not its average one.
class CommitTimer {
  public:
    explicit CommitTimer(benchmark::State& state) : state_(state) {}
    ~CommitTimer() {
        state_.SetLabel(state_.range(0) == 0 ? "synchronous=FULL" : "synchronous=NORMAL");
        state_.counters["slowest_us"] = slowest_.count() * 1e6;
    }
    // Times one commit: the transaction ends inside `commit`.
    template <class F>
    void Time(F&& commit) {
        auto start = std::chrono::steady_clock::now();
        commit();
        slowest_ =
            std::max<std::chrono::duration<double>>(slowest_, std::chrono::steady_clock::now() - start);
    }

  private:
    benchmark::State& state_;
    std::chrono::duration<double> slowest_{0};
};

// A busy frame: the income ledger's leaves total, the charge refill's timers,
// a planting's completion saving the board.
void BM_FrameCommit(benchmark::State& state) {
    StoreFixture fixture(SyncOf(state));
    const std::string values[2] = {Digits('1'), Digits('2')};
    std::string board;
    for (int k = 0; k < 30; ++k) {
        if (k > 0) board += ',';
        board += std::to_string(k % 10) + '.' + std::to_string(k / 10) + ".7";
    }
    int turn = 0;
    CommitTimer timer(state);
    for (auto _ : state) {
        timer.Time([&] {
            grovanta::platform::PreferenceStore::Transaction frame(*fixture.store);
            fixture.store->SetString("Gold", values[turn]);
            fixture.store->SetFloat("CoolTimer", 0.5f + static_cast<float>(turn));
            fixture.store->SetInt("currentCoolTree", turn);
            fixture.store->SetString("TileList", board + (turn ? ",9.9.1" : ""));
            fixture.store->SetInt("ObjChildCount", 30 + turn);
        });
        turn ^= 1;
    }
    if (fixture.store->HasUnsavedChanges()) state.SkipWithError("a commit was refused");
}
BENCHMARK(BM_FrameCommit)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// An upgrade purchase: the price, what it gives and the row's level, bonus and cost.
void BM_PurchaseCommit(benchmark::State& state) {
    StoreFixture fixture(SyncOf(state));
    const std::string values[2] = {Digits('1'), Digits('2')};
    int32_t level = 0;
    CommitTimer timer(state);
    for (auto _ : state) {
        timer.Time([&] {
            grovanta::platform::PreferenceStore::Transaction purchase(*fixture.store);
            fixture.store->SetString("Gold", values[level & 1]);
            fixture.store->SetString("GoldPerClick", std::to_string(level + 2));
            fixture.store->SetInt("maxAllTree", level + 6);
            fixture.store->SetInt("Upgrade_maxAllTree_level", ++level);
            fixture.store->SetString("Upgrade_maxAllTree_goldByUpgrade", std::to_string(level * 3));
            fixture.store->SetString("Upgrade_maxAllTree_cost", values[(level + 1) & 1]);
        });
    }
    if (fixture.store->HasUnsavedChanges()) state.SkipWithError("a commit was refused");
}
BENCHMARK(BM_PurchaseCommit)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The first thousand purchases of a launch (synchronous=FULL), each launch on
// the file the last one closed: with the write-ahead log removed at closing
// ("journal" 0), as SQLite does, each launch grows a new one; kept ("journal"
// 1), as the game keeps it, they overwrite the one the last launch left.
// The figure is one commit's mean over a launch's thousand.
void BM_PurchaseCommitsOfALaunch(benchmark::State& state) {
    using Journal = SqlitePreferenceStore::Journal;
    const Journal journal = state.range(0) == 0 ? Journal::Removed : Journal::Kept;
    StoreFixture fixture;
    const std::string path = fixture.store->Path();
    const std::string values[2] = {Digits('1'), Digits('2')};
    int32_t level = 0;
    constexpr int kCommits = 1000;
    for (auto _ : state) {
        std::string error;
        fixture.store.reset();
        fixture.store = SqlitePreferenceStore::Open(path, error, Sync::Full, journal);
        if (!fixture.store) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCommits; ++i) {
            grovanta::platform::PreferenceStore::Transaction purchase(*fixture.store);
            fixture.store->SetString("Gold", values[level & 1]);
            fixture.store->SetString("GoldPerClick", std::to_string(level + 2));
            fixture.store->SetInt("maxAllTree", level + 6);
            fixture.store->SetInt("Upgrade_maxAllTree_level", ++level);
            fixture.store->SetString("Upgrade_maxAllTree_goldByUpgrade", std::to_string(level * 3));
            fixture.store->SetString("Upgrade_maxAllTree_cost", values[(level + 1) & 1]);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCommits);
    }
    state.SetLabel(journal == Journal::Kept ? "journal kept" : "journal removed");
}
BENCHMARK(BM_PurchaseCommitsOfALaunch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("journal")
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same purchase as raw SQLite does it: one prepared upsert, BEGIN
// IMMEDIATE, six rows, COMMIT, on a file set up as the store sets up its own.
// What the store adds on top of this is its own cost.
void BM_PurchaseCommitRawSqlite(benchmark::State& state) {
    StoreFixture fixture(SyncOf(state));
    const std::string path = fixture.store->Path();
    fixture.store.reset();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_exec(db, state.range(0) == 0 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt *upsert = nullptr, *begin = nullptr, *commit = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    auto run = [](sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    };
    auto text = [&](const char* key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 3);
        sqlite3_bind_text64(upsert, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        run(upsert);
    };
    auto integer = [&](const char* key, int32_t value) {
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int(upsert, 3, value);
        run(upsert);
    };
    const std::string values[2] = {Digits('1'), Digits('2')};
    int32_t level = 0;
    CommitTimer timer(state);
    for (auto _ : state) {
        timer.Time([&] {
            run(begin);
            text("Gold", values[level & 1]);
            text("GoldPerClick", std::to_string(level + 2));
            integer("maxAllTree", level + 6);
            integer("Upgrade_maxAllTree_level", ++level);
            text("Upgrade_maxAllTree_goldByUpgrade", std::to_string(level * 3));
            text("Upgrade_maxAllTree_cost", values[(level + 1) & 1]);
            run(commit);
        });
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_PurchaseCommitRawSqlite)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadLongNumberText(benchmark::State& state) {
    StoreFixture fixture;
    fixture.store->SetString("Gold", Digits('1'));
    for (auto _ : state) benchmark::DoNotOptimize(fixture.store->GetString("Gold", "0"));
}
BENCHMARK(BM_ReadLongNumberText)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ReadInt(benchmark::State& state) {
    StoreFixture fixture;
    fixture.store->SetInt("DiaCount_", 5);
    for (auto _ : state) benchmark::DoNotOptimize(fixture.store->GetInt("DiaCount_", 0));
}
BENCHMARK(BM_ReadInt)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_OpenStore(benchmark::State& state) {
    StoreFixture fixture;
    std::string path = fixture.store->Path();
    fixture.store.reset();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(SqlitePreferenceStore::Open(path, error));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
