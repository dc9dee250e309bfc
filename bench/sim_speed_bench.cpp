// The sim's speed on the shipped park with every ride and pier built and the park at its
// visitor cap: simulated seconds per wall second at the sim's default step of 1/30 s.
// One benchmark iteration is one frame of the whole game (rides, piers, boats, visitors,
// routines); the sim_x counter is the speed-up over real time.
//
//   cmake --preset release && cmake --build --preset release --target sim_speed_bench
//   ./build/release/bench/sim_speed_bench

#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <string>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "park/GameController.h"
#include "park/World.h"
#include "save/PlayerSave.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

void BM_SimAtTheVisitorCap(benchmark::State& state) {
    const std::string root = ISLE_SOURCE_DIR;
    engine::Random::InitState(1);
    std::string saveText, error;
    if (!engine::AtomicFile::Read(root + "/tests/scenarios/saves/park_everything.json", saveText, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World* world = nullptr;
    auto sub = GameController::onWorldSpawned.Subscribe([&](World* w) { world = w; });
    isle_bench::BenchPark park("isle_sim_speed", saveText, 0);
    if (!park.ok()) {
        state.SkipWithError(park.error().c_str());
        return;
    }
    engine::Engine& engine = park.engine();
    // Until the park is full (boats keep coming; nobody more gets off).
    for (int frame = 0; frame < 30 * 600 && !(world && world->currentVisitor >= world->MaximumVisitor());
         ++frame)
        engine.Tick(kDt);
    if (!world || world->currentVisitor < world->MaximumVisitor()) {
        state.SkipWithError("the park did not fill up");
        return;
    }
    for (auto _ : state) engine.Tick(kDt);
    state.counters["visitors"] = world->currentVisitor;
    state.counters["sim_x"] = benchmark::Counter(kDt, benchmark::Counter::kIsIterationInvariantRate);
    sub.Reset();
}
BENCHMARK(BM_SimAtTheVisitorCap)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
