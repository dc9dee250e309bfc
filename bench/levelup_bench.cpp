// One park level-up as the player makes it, on the shipped park: the bar is filled, the
// level-full button opens the level-up panel and its level-up button is pressed (the
// rewards, the save record, every ride's look, the boost of the whole park). One flow per
// iteration, level after level; the frame after each flow runs untimed.
#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <chrono>
#include <string>

#include "bench/Percentiles.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "save/PlayerSave.h"

namespace {

engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

void BM_LevelUpFlow(benchmark::State& state) {
    isle_bench::BenchPark park("isle_levelup_bench", R"({"isTutorialSuccess": true})", 120);
    if (!park.ok()) {
        state.SkipWithError(park.error().c_str());
        return;
    }
    auto* panel = engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>();
    engine::Button* full = ButtonAt("UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton");
    engine::Button* plain = ButtonAt("UI/LevelUpPanel/Body/normalLevelUp");
    engine::Button* free =
        ButtonAt("UI/LevelUpPanel/Body/objDoubleRewardLevelUpNoAds/doubleRewardLevelUpNoAds");
    int levels = 0;
    for (auto _ : state) {
        if (!panel->experience->GetNextLevel()) {
            state.SkipWithError("the park ran out of levels");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        panel->OnCheatParkLevelUp();
        full->Click();
        if (!free->Click()) plain->Click();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++levels;
        park.engine().Tick(1.0f / 30.0f);
    }
    state.counters["parkLevel"] = panel->experience->CurrentLevel().parkLevel;
}
BENCHMARK(BM_LevelUpFlow)
    ->UseManualTime()
    ->Iterations(40)
    ->Repetitions(5)
    ->Apply(isle_bench::Percentiles)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
