// The shop's build with the full shipped catalogue, on the shipped park as a returning player
// at a high park level has it (every offer that asks for a level is listed): one pass is
// IAPPanel::Initialize, which destroys the old views and rows and makes, fills and prices the
// new ones. The deferred destroys are flushed by a frame outside the timing. Beside it, the
// build of one offer view alone, so the list's cost reads as a multiple of the views it makes.
#include <benchmark/benchmark.h>

#include "BenchPark.h"
#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/IAPContentData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"

namespace {

constexpr const char* kSave =
    R"({"isTutorialSuccess": true, "hardCurrency": {"value": 40, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 12}]},
        "experience": {"currentExp": {"value": 300, "notation": 0}, "lv": 30, "isGetReward": true}})";

IAPPanel* Shop() {
    engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel");
    return go ? go->GetComponent<IAPPanel>() : nullptr;
}

void BM_ShopBuild(benchmark::State& state) {
    isle_bench::BenchPark park("isle_shop_bench", kSave, 150);
    IAPPanel* shop = park.ok() ? Shop() : nullptr;
    if (!shop) {
        state.SkipWithError(park.ok() ? "no shop" : park.error().c_str());
        return;
    }
    for (auto _ : state) {
        shop->Initialize();
        state.PauseTiming();
        park.engine().Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["views"] = static_cast<double>(shop->iapContents.size());
    state.counters["rows"] = static_cast<double>(shop->iapContentRows.size());
}
BENCHMARK(BM_ShopBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_OneOfferView(benchmark::State& state) {
    isle_bench::BenchPark park("isle_shop_bench_one", kSave, 150);
    IAPPanel* shop = park.ok() ? Shop() : nullptr;
    GameDataController* gdc = GameServices::Owner();
    if (!shop || !gdc) {
        state.SkipWithError("no shop");
        return;
    }
    const IAPContentData& row = gdc->database->data.iapData.iapContents.front();
    engine::Transform* parent = &shop->gameObject()->transform();
    for (auto _ : state) {
        engine::GameObject* go = shop->TemplateFor(row).Instantiate(parent);
        go->GetComponent<IAPContent>()->Initialize(row, shop->iapController.get(), gdc->database);
        state.PauseTiming();
        engine::Destroy(go);
        park.engine().Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneOfferView)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
