// Time from launch to a spawned world: the real start-up (design data, park layout,
// loading scene, game scene, save load, world spawn) in the sim's fixed steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "bench/Percentiles.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "park/GameController.h"
#include "scenes/GameLauncher.h"

namespace {

void BM_LaunchToWorldSpawned(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto folder =
        std::filesystem::temp_directory_path() / ("isle_startup_bench_" + std::to_string(::getpid()));
    // Save data goes to a folder of this process, so the runs neither read nor overwrite a
    // player's own.
    engine::PersistentData::SetFolder(folder.string());
    engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0));
    const std::string root = ISLE_SOURCE_DIR;
    int frames = 0;
    for (auto _ : state) {
        // Emptied before the clock starts, so each launch finds no save and the deletion isn't
        // timed.
        std::filesystem::remove_all(folder);
        auto start = std::chrono::steady_clock::now();
        GameLauncher launcher(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
        std::string error;
        if (!launcher.Launch(&error)) {
            // The library allows leaving the loop early only after SkipWithError.
            state.SkipWithError(error.c_str());
            break;
        }
        bool spawned = false;
        auto sub = GameController::onWorldSpawned.Subscribe([&](World*) { spawned = true; });
        frames = 0;
        // The cap of 1000 frames, about 33 simulated seconds, ends the wait if no world spawns.
        while (!spawned && frames < 1000) {
            launcher.engine().Tick(1.0f / 30.0f);
            ++frames;
        }
        auto end = std::chrono::steady_clock::now();
        // Taken before Shutdown, so the teardown is not part of the reported time.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        sub.Reset();
        launcher.Shutdown();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(folder);
}
// One launch per repetition gives 30 separate times for the percentiles to be drawn from; more
// iterations would blend them into averages.
BENCHMARK(BM_LaunchToWorldSpawned)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->Apply(isle_bench::Percentiles)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
