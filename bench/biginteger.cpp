// The big-number work a frame can do: labels convert the leaves total to
// text, income adds to it.
#include "platform/BigInteger.h"

#include <benchmark/benchmark.h>

namespace {

using grovanta::platform::BigInteger;

// 9 * 10^859 has 860 digits, and adding 123456789 fills only the low zeros, so the length the
// benchmark names promise holds.
BigInteger LongNumber() { return BigInteger(10).Pow(859) * 9 + BigInteger(123456789); }

void BM_ToString860Digits(benchmark::State& state) {
    BigInteger value = LongNumber();
    for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(BM_ToString860Digits)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Parse860Digits(benchmark::State& state) {
    // Built before the loop, so the timing covers parsing alone.
    std::string text = LongNumber().ToString();
    for (auto _ : state) benchmark::DoNotOptimize(BigInteger::Parse(text));
}
BENCHMARK(BM_Parse860Digits)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Add860Digits(benchmark::State& state) {
    // Dividing by 7 leaves about 1.29 * 10^859, still 860 digits; the sum, about 1.03 * 10^860,
    // carries into an 861st.
    BigInteger a = LongNumber(), b = LongNumber() / 7;
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_Add860Digits)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AddInPlace860Digits(benchmark::State& state) {
    BigInteger gold = LongNumber(), income = BigInteger(10).Pow(300);
    for (auto _ : state) {
        // The total keeps growing between iterations, but steps of 10^300 are far too small to
        // lengthen it in any real run.
        gold += income;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AddInPlace860Digits)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Compare860Digits(benchmark::State& state) {
    // The two differ only in the last digit, 9 against 8, so neither length nor leading digits can
    // settle the comparison.
    BigInteger a = LongNumber(), b = LongNumber() - 1;
    for (auto _ : state) benchmark::DoNotOptimize(a >= b);
}
BENCHMARK(BM_Compare860Digits)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
