// The main menu's costs. Per frame: the shipped park as a returning player has it, one frame
// with the menu's five counters counting up against the same frame with them at rest (the
// difference is what the counting costs), and the five counters alone in an empty scene.
// On a resize: the window's layout of the menu's canvas at a new size (the panels closed,
// as they are most of the time), alternating between two sizes so every pass is a change.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchPark.h"
#include "app/desktop/render/UiLayout.h"
#include "engine/AnimationCurve.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "scenes/UIBuild.h"
#include "ui/Currency_Lerp.h"
#include "ui/UI_MainMenu.h"

namespace {

constexpr const char* kSave =
    R"({"isTutorialSuccess": true, "softCurrency": {"value": 5, "notation": 3},
        "hardCurrency": {"value": 40, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 12},
            {"uniqueID": "ST01", "lv": 8}, {"uniqueID": "ST02", "lv": 5}]},
        "experience": {"currentExp": {"value": 300, "notation": 0}, "lv": 5, "isGetReward": true}})";

std::vector<Currency_Lerp*> Counters(const UI_MainMenu& menu) {
    return {menu.currencyLerpSoft.get(), menu.currencyLerpHard.get(), menu.currencyLerpPrestige.get(),
            menu.currencyLerpHeart.get(), menu.currencyLerpIAPCoinBooster.get()};
}

// Keeps every counter in a count-up: a new gain as soon as one has settled.
void KeepCounting(const std::vector<Currency_Lerp*>& counters) {
    for (Currency_Lerp* c : counters) {
        if (c && !c->IsCounting()) c->Increase(SuperBigFloat(12345.0f));
    }
}

void BM_ParkFrame(benchmark::State& state) {
    const bool counting = state.range(0) == 1;
    isle_bench::BenchPark park(counting ? "isle_menu_bench_c" : "isle_menu_bench_i", kSave, 150);
    if (!park.ok()) {
        state.SkipWithError(park.error().c_str());
        return;
    }
    UI_MainMenu* menu = engine::GameObject::Find("UI/MainMenu")->GetComponent<UI_MainMenu>();
    std::vector<Currency_Lerp*> counters = Counters(*menu);
    for (auto _ : state) {
        if (counting) KeepCounting(counters);
        park.engine().Tick(1.0f / 60.0f);
    }
    state.SetLabel(counting ? "five counters counting" : "counters at rest");
}
BENCHMARK(BM_ParkFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same five counters as the menu's (text, curve, timer) in a scene of their own.
void BM_CountersAlone(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* canvas = uibuild::Canvas("UI", 10);
    std::vector<Currency_Lerp*> counters;
    for (int i = 0; i < 5; ++i) {
        engine::Text* text =
            uibuild::Text("Value", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {140, 56}, "0", 30);
        auto* c = text->gameObject()->AddComponent<Currency_Lerp>();
        c->m_Text = text;
        c->lerpTimer = 0.6f;
        c->lerpCurve = engine::AnimationCurve::Linear(0, 2, 1, 8);
        counters.push_back(c);
    }
    engine.Tick(1.0f / 60.0f);
    const bool counting = state.range(0) == 1;
    for (auto _ : state) {
        if (counting) KeepCounting(counters);
        engine.Tick(1.0f / 60.0f);
    }
    state.SetLabel(counting ? "five counters counting" : "at rest");
}
BENCHMARK(BM_CountersAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MenuLayoutOnResize(benchmark::State& state) {
    isle_bench::BenchPark park("isle_menu_bench_l", kSave, 150);
    if (!park.ok()) {
        state.SkipWithError(park.error().c_str());
        return;
    }
    engine::GameObject* ui = engine::GameObject::Find("UI");
    auto* canvas = ui->GetComponent<engine::Canvas>();
    const glm::vec2 sizes[] = {{1280, 720}, {1920, 1080}};
    desktop::UiLayout layout;
    int i = 0;
    for (auto _ : state) {
        glm::vec2 screen = sizes[i++ % 2];
        float scale = canvas->ScaleFor(screen);
        layout.Clear();
        layout.AddCanvas(*ui, {glm::vec2(0.0f), screen / scale}, glm::vec2(0.0f), scale);
        benchmark::DoNotOptimize(layout.nodes().data());
    }
    state.counters["nodes"] = static_cast<double>(layout.nodes().size());
}
BENCHMARK(BM_MenuLayoutOnResize)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
