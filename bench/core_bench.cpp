// Big-number arithmetic, comparison and text: the per-frame paths of earnings, counters and buttons.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Culture.h"

namespace {

// Times SuperBigFloat operations, one call per iteration, over tables of kCount entries built
// before the timed loop. A running index picks the operands through the mask, and operations on
// two amounts pair an entry with the one 17 places on, wrapping at the end: i = 1020 pairs entries
// 1020 and 13. DoNotOptimize keeps the compiler from dropping results nobody reads, and the
// iteration count is reported as items so that the rates compare.
constexpr size_t kCount = 1024;  // a power of two: the index wraps with a mask

// Amounts spread over mantissas and nearby notations, so every branch of Plus is taken.
const std::vector<SuperBigFloat>& Amounts() {
    // Built once, on the first call, from a fixed seed, so the benchmarks share the same amounts.
    // Callers take the reference before their loop, which keeps the construction out of the
    // timing.
    static const std::vector<SuperBigFloat> amounts = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> mantissa(1.0f, 999.0f);
        std::uniform_int_distribution<int> notation(0, 6);
        std::vector<SuperBigFloat> v;
        v.reserve(kCount);
        for (size_t i = 0; i < kCount; ++i) v.emplace_back(mantissa(rng), notation(rng));
        return v;
    }();
    return amounts;
}

// A plain float loop over the same data: the floor the arithmetic is measured against.
void BM_ReferenceFloatAdd(benchmark::State& state) {
    std::vector<float> a, b;
    // Only the mantissa is copied and the notation left out, so each iteration is just two loads
    // and one float addition.
    for (const SuperBigFloat& x : Amounts()) a.push_back(x.value);
    b = a;
    size_t i = 0;
    for (auto _ : state) {
        float r = a[i & (kCount - 1)] + b[(i + 17) & (kCount - 1)];
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceFloatAdd);

void BM_Plus(benchmark::State& state) {
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        SuperBigFloat r = v[i & (kCount - 1)].Plus(v[(i + 17) & (kCount - 1)]);
        // Both fields are kept alive: with value alone, the compiler could drop work that only
        // goes into notation.
        benchmark::DoNotOptimize(r.value);
        benchmark::DoNotOptimize(r.notation);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Plus);

// A running balance as the earnings loop keeps it: Add in place with no listener.
void BM_AddInPlace(benchmark::State& state) {
    const auto& v = Amounts();
    // The balance is carried through the whole run and not reset. The amounts are positive, so it
    // grows, and each Add depends on the result of the one before, unlike the independent sums of
    // BM_Plus.
    SuperBigFloat balance(1, 3);
    size_t i = 0;
    for (auto _ : state) {
        balance.Add(v[i & (kCount - 1)], true);
        benchmark::DoNotOptimize(balance.value);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddInPlace);

void BM_Multiply(benchmark::State& state) {
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        SuperBigFloat r = v[i & (kCount - 1)].Multiply(v[(i + 17) & (kCount - 1)]);
        benchmark::DoNotOptimize(r.value);
        benchmark::DoNotOptimize(r.notation);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Multiply);

void BM_IsGreater(benchmark::State& state) {
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        bool r = v[i & (kCount - 1)].IsGreater(v[(i + 17) & (kCount - 1)]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsGreater);

void BM_ToString(benchmark::State& state) {
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = v[i & (kCount - 1)].ToString();
        benchmark::DoNotOptimize(s.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToString);

void BM_ToStringF0(benchmark::State& state) {
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        // The amounts are the same as in BM_ToString, so the difference between the two is down to
        // the format.
        std::string s = v[i & (kCount - 1)].ToString("f0");
        benchmark::DoNotOptimize(s.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToStringF0);

void BM_ToStringGerman(benchmark::State& state) {
    // The culture is shared state that outlives this function, so it is set before the timed loop
    // and put back to en-US after it; otherwise later benchmarks would run under the German one.
    engine::Culture::SetCurrent("de-DE");
    const auto& v = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = v[i & (kCount - 1)].ToString();
        benchmark::DoNotOptimize(s.data());
        ++i;
    }
    engine::Culture::SetCurrent("en-US");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToStringGerman);

// Design-sheet cells: short plain numbers and long digit runs.
void BM_FromString(benchmark::State& state) {
    std::mt19937 rng(11);
    std::vector<std::string> cells;
    for (size_t k = 0; k < kCount; ++k) {
        // Even cells are decimals from 0.0 to 99999.99 and odd cells are digit runs, so the parser
        // meets both shapes in turn.
        if (k % 2 == 0) {
            cells.push_back(std::to_string(rng() % 100000) + "." + std::to_string(rng() % 100));
        } else {
            // Six digits followed by 0 to 29 sevens make 6 to 35 digits in all; the long ones are
            // beyond what a 64-bit integer can hold.
            std::string digits = std::to_string(100000 + rng() % 900000);
            digits.append(rng() % 30, '7');
            cells.push_back(digits);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        auto r = SuperBigFloat::FromString(cells[i & (kCount - 1)]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromString);

}  // namespace

BENCHMARK_MAIN();
