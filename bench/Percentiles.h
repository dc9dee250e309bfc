#pragma once
// p50/p95 over the repetitions of a benchmark: run it with ->Repetitions(n) and
// ->Apply(isle_bench::Percentiles) to get "_p50" and "_p95" rows next to the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace isle_bench {

inline double Percentile(const std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    std::vector<double> s = samples;
    std::sort(s.begin(), s.end());
    double rank = p * static_cast<double>(s.size() - 1);
    size_t lo = static_cast<size_t>(std::floor(rank));
    size_t hi = std::min(lo + 1, s.size() - 1);
    return s[lo] + (s[hi] - s[lo]) * (rank - static_cast<double>(lo));
}

inline void Percentiles(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.50); });
    b->ComputeStatistics("p95", [](const std::vector<double>& v) { return Percentile(v, 0.95); });
}

}  // namespace isle_bench
