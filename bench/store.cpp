// What a write of the leaves total costs: the game writes it every second of
// income, and the store promises each write is on disk when it returns.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

class StoreFixture {
  public:
    StoreFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grovanta-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        std::string error;
        store = SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error);
        if (!store) throw std::runtime_error(error);
        // A store as full as a late game's, so the table is not a toy.
        for (int i = 0; i < 300; ++i) store->SetInt("Key" + std::to_string(i), i);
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
