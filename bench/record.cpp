// The sliding-tile best-score record: the stored text written from the
// record and read back, as every new best and every start of the board do.
#include <benchmark/benchmark.h>

#include <string>

#include "minigames/slidingtile/GameSerializer.h"

namespace {

using namespace grovanta::slidingtile;

RB_PlayerData GameRecord() {
    RB_PlayerData data;
    data.AddScore(0, 0.0f);
    data.AddScore(0, 20480.0f);
    return data;
}

// Stream, zero tail and Base64: what goes into the store.
void BM_RecordEncode(benchmark::State& state) {
    const RB_PlayerData data = GameRecord();
    for (auto _ : state) benchmark::DoNotOptimize(WritePlayerData(data));
}
BENCHMARK(BM_RecordEncode);

// Base64 and the stream read back into the record.
void BM_RecordDecode(benchmark::State& state) {
    const std::string text = WritePlayerData(GameRecord());
    for (auto _ : state) benchmark::DoNotOptimize(ReadPlayerData(text, nullptr));
}
BENCHMARK(BM_RecordDecode);

// The stream alone, without the text around it.
void BM_RecordSerialize(benchmark::State& state) {
    const RB_PlayerData data = GameRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SerializePlayerData(data));
}
BENCHMARK(BM_RecordSerialize);

void BM_RecordDeserialize(benchmark::State& state) {
    const std::vector<uint8_t> stream = SerializePlayerData(GameRecord());
    for (auto _ : state) benchmark::DoNotOptimize(DeserializePlayerData(stream, nullptr));
}
BENCHMARK(BM_RecordDeserialize);

// A damaged text is refused as fast: the game's start never waits on it.
void BM_RecordRefuse(benchmark::State& state) {
    std::string text = WritePlayerData(GameRecord());
    text[200] = 'Z';
    for (auto _ : state) benchmark::DoNotOptimize(ReadPlayerData(text, nullptr));
}
BENCHMARK(BM_RecordRefuse);

}  // namespace
