// World.GetIdleEarning (coins per second of the whole park) on the real default park,
// against the same arithmetic on plain arrays of floats.
#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/World.h"

namespace {

// The park of a returning player (the first island) or of a late one (every ride and pier built).
std::string SaveText(bool full) {
    // These six ids also open the longer list below, in the same order, so the full park holds
    // everything the first one does and adds to it.
    const char* first[] = {"PR00", "ST00", "ST01", "ST02", "ST03", "BR00"};
    const char* all[] = {"PR00", "ST00", "ST01", "ST02", "ST03", "BR00", "ST04", "ST05", "ST06",
                         "ST07", "PM00", "BR01", "PR01", "ST08", "ST09", "ST10", "ST11", "PM01",
                         "BR02", "PR02", "ST12", "ST13", "ST14", "ST15", "RC00"};
    std::string rides;
    // Appends one inventory record, with a comma before all but the first so the array stays valid
    // JSON. add("ST00", 5) after another record appends ,{"uniqueID": "ST00", "lv": 5}.
    auto add = [&](const char* uid, int lv) {
        if (!rides.empty()) rides += ",";
        rides += std::string(R"({"uniqueID": ")") + uid + R"(", "lv": )" + std::to_string(lv) + "}";
    };
    if (full) {
        // Ids that begin with B stay at level 1 in both parks; the others get level 20 here and 5
        // in the smaller park.
        for (const char* uid : all) add(uid, uid[0] == 'B' ? 1 : 20);
    } else {
        for (const char* uid : first) add(uid, uid[0] == 'B' ? 1 : 5);
    }
    return R"({"isTutorialSuccess": true, "inventorySaveStructures": {"data": [)" + rides + "]}}";
}

// The started park with its World looked up once, so the timed loops don't pay for the search. The
// World pointer is borrowed from the scene and is valid only while the park member lives.
struct Park {
    explicit Park(bool full) : park("isle_idle_bench", SaveText(full), 60) {
        // The lookup needs the scene that the park member has already built. A missing object or
        // component leaves world null and ok false, which both benchmarks test before they use
        // world.
        auto* go = engine::GameObject::Find("WorldSpawn/World01");
        world = go ? go->GetComponent<World>() : nullptr;
        ok = park.ok() && world;
    }
    isle_bench::BenchPark park;
    World* world = nullptr;
    bool ok = false;
};

// Reports how much of the park is open, so that times can be read against its size. Null entries
// and locked ones add 0.
void Counters(benchmark::State& state, World* world) {
    int piers = 0;
    int rides = 0;
    for (const auto& p : world->m_Piers()) piers += p && !p->IsLock();
    for (const auto& island : world->Islands()) {
        for (const auto& s : island->EarnAbleStructures()) rides += s && !s->IsLock();
    }
    state.counters["open_piers"] = piers;
    state.counters["open_rides"] = rides;
}

void BM_GetIdleEarning(benchmark::State& state) {
    Park park(state.range(0) != 0);
    if (!park.ok) {
        state.SkipWithError("the park did not start");
        return;
    }
    for (auto _ : state) {
        SuperBigFloat rate = park.world->GetIdleEarning(true);
        // Keeps the result in use, or the compiler could drop work whose outcome nobody reads.
        benchmark::DoNotOptimize(rate.value);
    }
    Counters(state, park.world);
    // Asked once more after the timed loop, so the conversion to float is not part of the
    // measurement.
    state.counters["rate"] = SuperBigFloat::ToFloat(park.world->GetIdleEarning(true));
}
// Argument 0 runs the smaller park and 1 the full one; the name shows it as full:0 or full:1.
BENCHMARK(BM_GetIdleEarning)->Arg(0)->Arg(1)->ArgNames({"full"});

// The same sums over plain floats read once from the park: what the arithmetic alone costs.
void BM_IdleEarningPlainReference(benchmark::State& state) {
    Park park(state.range(0) != 0);
    if (!park.ok) {
        state.SkipWithError("the park did not start");
        return;
    }
    struct Row {
        float price, duration;
        int capacity;
    };
    // Filling the rows before the loop leaves the pointer walks, lock tests and SuperBigFloat
    // conversions out of the timing. Locked and null entries get no row, so the loop needs no test
    // for them.
    std::vector<Row> piers, rides;
    for (const auto& p : park.world->m_Piers()) {
        if (!p || p->IsLock()) continue;
        const StructuresData& d = p->GetStructureData();
        piers.push_back({SuperBigFloat::ToFloat(d.TicketPrice()), d.Duration(), d.Capacity()});
    }
    for (const auto& island : park.world->Islands()) {
        for (const auto& s : island->EarnAbleStructures()) {
            if (!s || s->IsLock()) continue;
            const StructuresData& d = s->GetStructureData();
            rides.push_back({SuperBigFloat::ToFloat(d.TicketPrice()), d.Duration(), d.Capacity()});
        }
    }
    const float idleMultiplier = 0.5f;
    for (auto _ : state) {
        // The rows never change between passes; handing their addresses over each time keeps the
        // compiler from working the sums out once and reusing them.
        benchmark::DoNotOptimize(piers.data());
        benchmark::DoNotOptimize(rides.data());
        float visitors = 0, piersEarning = 0, ridesEarning = 0;
        // Piers go first because each ride below is capped by the finished visitors total. A pier
        // with duration 30, capacity 10 and price 2 gives 60 / 30 * 10 = 20 a minute, so visitors
        // grows by 20 and piersEarning by 40.
        for (const Row& r : piers) {
            float perMin =
                r.duration > 0 && r.capacity > 0 && r.price > 0 ? 60.0f / r.duration * r.capacity : 0;
            visitors += perMin;
            piersEarning += r.price * perMin;
        }
        for (const Row& r : rides) {
            // The duration test also guards the division: a zero duration yields 0 instead of
            // infinity.
            float perMin =
                r.duration > 0 && r.capacity > 0 && r.price > 0 ? 60.0f / r.duration * r.capacity : 0;
            // Each ride is held to the whole visitors total, which is not shared out between
            // rides. With 20 visitors, a ride that could take 30 a minute at price 3 earns 3 * 20
            // = 60.
            ridesEarning += r.price * std::min(perMin, visitors);
        }
        // Turns the per-minute sums into a rate per second: (60 + 40) / 60 * 0.5 is about 0.83.
        float rate = (ridesEarning + piersEarning) / 60.0f * idleMultiplier;
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_IdleEarningPlainReference)->Arg(0)->Arg(1)->ArgNames({"full"});

}  // namespace

BENCHMARK_MAIN();
