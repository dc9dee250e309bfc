// The reward flights' cost per frame: five flights of fifteen icons in the air (one burst per
// counter of the main menu). On the shipped park as a returning player has it, the same
// frame with no flight beside it (the difference is what the flights cost); and the five
// effects alone on a screen canvas in an empty scene, held in the air and flying whole
// bursts to their counters and firing again (the icons' landings, the pool and the
// counters' count-ups included).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchPark.h"
#include "engine/AnimationCurve.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "scenes/UIBuild.h"

namespace {

constexpr int kFlights = 5;
constexpr int kIcons = 15;
constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kSave =
    R"({"isTutorialSuccess": true, "softCurrency": {"value": 5, "notation": 3},
        "hardCurrency": {"value": 40, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 12},
            {"uniqueID": "ST01", "lv": 8}, {"uniqueID": "ST02", "lv": 5}]},
        "experience": {"currentExp": {"value": 300, "notation": 0}, "lv": 5, "isGetReward": true}})";

// Icons that burst and then hover: every frame has all of them in the air.
void Hold(UI_Coin_Fly_Effect& effect) {
    effect.lerpCurve = engine::AnimationCurve::Constant(0, 1, 0.0f);
    effect.lerpCurveTimer = 1e6f;
}

void Fire(UI_Coin_Fly_Effect& effect) {
    effect.PlayCoinFlyEffect(glm::vec3(960, 300, 0), effect.CanvasPoint(*effect.endPos), kIcons);
}

// Every effect with a burst in the air: a new one as soon as the last has landed.
void KeepFlying(const std::vector<UI_Coin_Fly_Effect*>& effects) {
    for (UI_Coin_Fly_Effect* e : effects) {
        if (e->IconsInFlight() == 0) Fire(*e);
    }
}

int InFlight(const std::vector<UI_Coin_Fly_Effect*>& effects) {
    int icons = 0;
    for (const UI_Coin_Fly_Effect* e : effects) icons += e->IconsInFlight();
    return icons;
}

void BM_ParkFrame(benchmark::State& state) {
    const bool flying = state.range(0) == 1;
    isle_bench::BenchPark park(flying ? "isle_flight_bench_f" : "isle_flight_bench_i", kSave, 150);
    if (!park.ok()) {
        state.SkipWithError(park.error().c_str());
        return;
    }
    std::vector<UI_Coin_Fly_Effect*> effects =
        engine::GameObject::Find("UI/CoinFly")->GetComponentsInChildren<UI_Coin_Fly_Effect>();
    if (effects.size() != kFlights) {
        state.SkipWithError("the menu does not have five flights");
        return;
    }
    if (flying) {
        for (UI_Coin_Fly_Effect* e : effects) {
            Hold(*e);
            Fire(*e);
        }
    }
    for (auto _ : state) park.engine().Tick(kFrame);
    state.counters["icons"] = InFlight(effects);
    state.SetLabel(flying ? "5 flights of 15 icons" : "no flight");
}
BENCHMARK(BM_ParkFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Five effects as the menu makes them, each with a counter pill to fly to.
void BM_FlightsAlone(benchmark::State& state) {
    const int mode =
        static_cast<int>(state.range(0));  // 0 nothing flies, 1 held in the air, 2 land and refire
    engine::Engine engine;
    engine.BeginBuild();
    engine::GameObject* canvas = uibuild::Canvas("UI", 10);
    engine::GameObject* holder = uibuild::Object("CoinFly", &canvas->transform());
    holder->GetComponent<engine::RectTransform>()->Stretch();
    std::vector<UI_Coin_Fly_Effect*> effects;
    for (int i = 0; i < kFlights; ++i) {
        engine::GameObject* pill =
            uibuild::Box("Pill", &canvas->transform(), {1, 1}, {-124.0f - 212.0f * i, -48}, {200, 64});
        engine::GameObject* go = uibuild::Object("Effect", &holder->transform());
        go->GetComponent<engine::RectTransform>()->Stretch();
        auto* effect = go->AddComponent<UI_Coin_Fly_Effect>();
        effect->currency.currencyType = static_cast<CurrencyType>(i);
        effect->currency.icon = "icons/currency/coin";
        effect->endPos = pill->GetComponent<engine::RectTransform>();
        effects.push_back(effect);
    }
    engine.EndBuild();
    engine.Tick(kFrame);
    if (mode == 1) {
        for (UI_Coin_Fly_Effect* e : effects) {
            Hold(*e);
            Fire(*e);
        }
    }
    long icons = 0, frames = 0;
    for (auto _ : state) {
        if (mode == 2) KeepFlying(effects);
        engine.Tick(kFrame);
        icons += InFlight(effects);
        ++frames;
    }
    state.counters["icons"] = frames ? static_cast<double>(icons) / static_cast<double>(frames) : 0.0;
    static const char* kLabels[] = {"nothing in the air", "5 x 15 icons held in the air",
                                    "whole bursts landing and refired"};
    state.SetLabel(kLabels[mode]);
}
BENCHMARK(BM_FlightsAlone)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
