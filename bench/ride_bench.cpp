// One full ride cycle (enrol, seat, run, release, pay) on the real park, per visitor,
// and the cost of a ticket price with its multipliers.
#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "save/PlayerSave.h"

namespace {

// ST00, the ride both benchmarks use, is owned here at level 20, so capacity and ticket price are
// those of that level.
constexpr const char* kSave = R"({"isTutorialSuccess": true,
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 20}]}})";

// Starts the park and looks up its ride. The ride pointer is borrowed from the scene, so use it
// only while this object lives, and only after checking ok, which is false when the park failed to
// start or the ride wasn't found.
struct Park {
    Park() : park("isle_ride_bench", kSave, 60) {
        auto* go = engine::GameObject::Find("WorldSpawn/World01/Island0/ST00");
        ride = go ? go->GetComponent<Structures>() : nullptr;
        ok = park.ok() && ride;
    }
    isle_bench::BenchPark park;
    Structures* ride = nullptr;
    bool ok = false;
};

void BM_RideCyclePerVisitor(benchmark::State& state) {
    Park park;
    if (!park.ok) {
        state.SkipWithError("the park did not start");
        return;
    }
    Structures* ride = park.ride;
    StructuresData& data = ride->GetStructureData();
    // The data is held by reference, so these edits reach the ride itself. Both times are far
    // below one 1/30 s tick (about 0.033 s).
    data.currentLevel.duration = 0.001f;  // the cycle itself, not the waiting, is measured
    data.releaseCooldown = 0.0001f;
    const int capacity = data.Capacity();
    std::vector<Visitor*> visitors;
    for (int i = 0; i < capacity; ++i) {
        auto* go = engine::GameObject::Create("BenchVisitor" + std::to_string(i));
        auto* v = go->AddComponent<Visitor>();
        v->model = &engine::GameObject::Create("Model", &go->transform())->transform();
        visitors.push_back(v);
    }
    engine::Engine& engine = park.park.engine();
    long paid = 0;
    // Counts payments over all iterations; dividing by the iteration count below gives the average
    // per cycle.
    auto sub = Structures::onReceiveTicketPrice.Subscribe(
        [&](const SuperBigFloat&, Structures*, Visitor*) { ++paid; });
    for (auto _ : state) {
        // The answer is dropped: the call is made for its effect on the ride. Every visitor goes
        // through it before the first is forced out of the queue path.
        for (Visitor* v : visitors) ride->IsNotEnterable(0, v);
        for (Visitor* v : visitors) ride->ForceRunQueueFromQueuePath(v);
        // Waiting for both idle and an empty playing queue keeps one cycle from running into the
        // next. Each tick advances the whole engine, so the rest of the park is in the measured
        // time too.
        while (ride->GetStructuresState() != Structures::StructuresState::idle || !ride->playingQueue.empty())
            engine.Tick(1.0f / 30);
    }
    // Items are visitors, so the item rate is per visitor while the reported time is per full
    // cycle.
    state.SetItemsProcessed(state.iterations() * capacity);
    state.counters["capacity"] = capacity;
    state.counters["paid_per_cycle"] = static_cast<double>(paid) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RideCyclePerVisitor)->Unit(benchmark::kMicrosecond);

void BM_TicketPrice(benchmark::State& state) {
    Park park;
    if (!park.ok) {
        state.SkipWithError("the park did not start");
        return;
    }
    StructuresData& data = park.ride->GetStructureData();
    // Set once outside the loop, so only the price calculation is timed.
    data.softCurrencyMultiplier = 2.0f;
    for (auto _ : state) {
        SuperBigFloat price = data.TicketPrice();
        benchmark::DoNotOptimize(price.value);
    }
}
BENCHMARK(BM_TicketPrice);

}  // namespace

BENCHMARK_MAIN();
