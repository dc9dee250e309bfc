// Analytics: what one event costs the frame thread (written to the outbox, p50/p95 per
// call), how fast the sender ships the outbox to a local HTTPS collector, and how big
// the outbox is on disk when it holds its 50,000 events.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/Percentiles.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/AnalyticsHub.h"
#include "platform/FunnelService.h"
#include "tests/platform/LocalCollector.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh temporary folder with PlayerPrefs opened on it for the length of a scope. The benchmarks
// declare it before their hub, so it is destroyed after the hub and the folder is not removed
// while the hub still exists.
struct Scratch {
    Scratch() {
        // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to
        // be a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "isle-analytics-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::Debug::SetConsoleOutput(false);
        engine::PlayerPrefs::Open(path);
    }
    ~Scratch() {
        engine::PlayerPrefs::Close();
        fs::remove_all(path);
    }
    std::string path;
};

// Without a sender the events stay in the outbox, which is what the benchmarks that fill it need.
platform::AnalyticsHub::Options KeepOnly() {
    platform::AnalyticsHub::Options o;
    o.startSender = false;
    return o;
}

// A typical event: a ride's level change with the park level in the name.
void SendTypical(int i) {
    // Event 125 has 125 % 60 = 5 and 125 % 10 = 5, which gives parklevel_structurelevel_5_ST05
    // with the value 25; name and value together repeat after 300 events. No hub is passed in, as
    // the event goes through FunnelService::Current(), so callers create their hub first.
    platform::FunnelService::Current().GetInstance("").SendEvent(
        "parklevel_structurelevel_" + std::to_string(i % 60) + "_ST0" + std::to_string(i % 10),
        std::to_string(i % 100));
}

void BM_EventOnFrameThread(benchmark::State& state) {
    Scratch scratch;
    // As a game without a collector runs: the worker only looks after the file.
    platform::AnalyticsHub hub(scratch.path, platform::AnalyticsHub::Options{},
                               platform::AnalyticsSettings{});
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        SendTypical(i++);
        // The end time is taken before push_back runs, so growth of the vector is not part of the
        // sample.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // These percentiles are over the 20,000 calls of one repetition. The ones added by Apply are
    // taken across the three repetitions.
    state.counters["p50_us"] = isle_bench::Percentile(micros, 0.50);
    state.counters["p95_us"] = isle_bench::Percentile(micros, 0.95);
    // The tail: the frame that runs the outbox's periodic checkpoint.
    state.counters["p99_us"] = isle_bench::Percentile(micros, 0.99);
    state.counters["max_us"] = isle_bench::Percentile(micros, 1.0);
    hub.Stop();
}
BENCHMARK(BM_EventOnFrameThread)->Iterations(20'000)->Repetitions(3)->Apply(isle_bench::Percentiles);

void BM_SenderThroughput(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Scratch scratch;
        test_support::LocalCollector collector(scratch.path);
        {
            // This hub only fills the outbox. Its scope ends before the timed hub opens the same
            // folder and finds the events there.
            platform::AnalyticsHub fill(scratch.path, KeepOnly(), platform::AnalyticsSettings{});
            for (int i = 0; i < events; ++i) SendTypical(i);
        }
        platform::AnalyticsSettings settings;
        settings.endpoint = collector.endpoint();
        settings.apiKey = "bench";
        settings.caFile = collector.caFile();
        // The clock starts before the sending hub is built, so its start-up counts in the rate.
        // 10,000 events drained in 2 s give 5,000 events_per_s.
        auto start = Clock::now();
        state.ResumeTiming();
        platform::AnalyticsHub hub(scratch.path, platform::AnalyticsHub::Options{}, settings);
        while (hub.stats().queued > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        state.counters["events_per_s"] = events / seconds;
        hub.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SenderThroughput)->Arg(10'000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_OutboxOnDiskAtTheBound(benchmark::State& state) {
    for (auto _ : state) {
        Scratch scratch;
        std::string file;
        {
            platform::AnalyticsHub hub(scratch.path, KeepOnly(), platform::AnalyticsSettings{});
            for (int i = 0; i < platform::AnalyticsOutbox::kDefaultCapacity; ++i) SendTypical(i);
            file = scratch.path + "/" + platform::AnalyticsOutbox::kFileName;
        }
        auto bytes = static_cast<double>(fs::file_size(file));
        std::error_code ec;
        // SQLite's write-ahead log can hold pages not yet in the database file, so its size is
        // added when it is there.
        if (fs::exists(file + "-wal", ec)) bytes += static_cast<double>(fs::file_size(file + "-wal"));
        // A MB here is 1024 * 1024 bytes: 10 MB over 50,000 events would be about 210
        // bytes_per_event.
        state.counters["outbox_MB"] = bytes / (1024.0 * 1024.0);
        state.counters["bytes_per_event"] = bytes / platform::AnalyticsOutbox::kDefaultCapacity;
    }
}
BENCHMARK(BM_OutboxOnDiskAtTheBound)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
