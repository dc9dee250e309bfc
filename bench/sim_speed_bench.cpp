// The sim's speed on the shipped park with every ride and pier built and the park at its
// visitor cap: simulated seconds per wall second at the sim's default step of 1/30 s.
// One benchmark iteration is one frame of the whole game (rides, piers, boats, visitors,
// routines); the sim_x counter is the speed-up over real time.
//
//   cmake --preset release && cmake --build --preset release --target sim_speed_bench
//   ./build/release/bench/sim_speed_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "park/GameController.h"
#include "park/World.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

void BM_SimAtTheVisitorCap(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string root = ISLE_SOURCE_DIR;
    auto folder = std::filesystem::temp_directory_path() / ("isle_sim_speed_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::PersistentData::SetFolder(folder.string());
    engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0));
    engine::Random::InitState(1);
    std::string saveText, error;
    if (!engine::AtomicFile::Read(root + "/tests/scenarios/saves/park_everything.json", saveText, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::PlayerPrefs::Open(folder.string());
    engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, saveText);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();

    GameLauncher launcher(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
    if (!launcher.Launch(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World* world = nullptr;
    auto sub = GameController::onWorldSpawned.Subscribe([&](World* w) { world = w; });
    // Until the park is full (boats keep coming; nobody more gets off).
    for (int frame = 0; frame < 30 * 600 && !(world && world->currentVisitor >= world->MaximumVisitor());
         ++frame)
        launcher.engine().Tick(kDt);
    if (!world || world->currentVisitor < world->MaximumVisitor()) {
        state.SkipWithError("the park did not fill up");
        return;
    }
    for (auto _ : state) launcher.engine().Tick(kDt);
    state.counters["visitors"] = world->currentVisitor;
    state.counters["sim_x"] = benchmark::Counter(kDt, benchmark::Counter::kIsIterationInvariantRate);
    sub.Reset();
    launcher.Shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SimAtTheVisitorCap)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
