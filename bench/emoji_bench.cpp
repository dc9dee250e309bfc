// The frame cost of the guest emoji system, beside the visitor system's, per visitor:
//   - on the shipped park with every ride and pier built, once it holds its visitor cap;
//   - on 20,000 visitors of the game's template walking long loops (as visitor_bench),
//     a quarter each walking, queuing, waiting to board and riding, against a plain loop
//     doing the emoji work on flat arrays.
// Each iteration times one pass of the system; between passes (not timed) the engine runs a
// frame, so that bubbles come and go with the shipped chance as they do in play.
//
//   cmake --preset release && cmake --build --preset release --target emoji_bench
//   ./build/release/bench/emoji_bench

#include <benchmark/benchmark.h>

#include "BenchPark.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/VisitorsData.h"
#include "engine/AtomicFile.h"
#include "engine/BezierPath.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EntityRegistry.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "engine/Random.h"
#include "park/EntitySystem.h"
#include "park/ParkEntitySystems.h"
#include "park/PathLogic.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "rewards/Emoji.h"
#include "rewards/GuestEmojiController.h"
#include "rewards/GuestEmojiManager.h"
#include "rewards/GuestEmojiSystem.h"
#include "scenes/EmojiPanelBuilder.h"
#include "scenes/ParkTemplates.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void Counters(benchmark::State& state, int visitors) {
    state.counters["visitors"] = visitors;
    state.counters["ns_per_visitor"] = benchmark::Counter(
        visitors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times `pass` alone each iteration; `frame` runs in between.
template <class Pass, class Frame>
void TimePasses(benchmark::State& state, Pass&& pass, Frame&& frame) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frame();
    }
}

// ---- the shipped park at its cap ------------------------------------------------------------------

struct FullPark {
    isle_bench::BenchPark park;
    World* world = nullptr;
    GuestEmojiSystem* emoji = nullptr;
    EntitySystem* visitors = nullptr;
    bool ok = false;
    std::string error;

    static std::string SaveText() {
        std::string text, err;
        engine::AtomicFile::Read(std::string(ISLE_SOURCE_DIR) + "/tests/scenarios/saves/park_everything.json",
                                 text, &err);
        return text;
    }

    FullPark() : park("isle_emoji_bench", SaveText(), 120) {
        auto* go = engine::GameObject::Find("WorldSpawn/World01");
        world = go ? go->GetComponent<World>() : nullptr;
        auto* systemsObject = engine::GameObject::Find("EntitySystems");
        auto* systems = systemsObject ? systemsObject->GetComponent<ParkEntitySystems>() : nullptr;
        if (!park.ok() || !world || !systems) {
            error = "the full park did not start: " + park.error();
            return;
        }
        // The game's own passes of the two systems are taken out of the frame: each iteration
        // runs them once, timed.
        for (const auto& s : systems->systems()) {
            if (auto* e = dynamic_cast<GuestEmojiSystem*>(s.get())) emoji = e;
            if (auto* v = dynamic_cast<EntitySystem*>(s.get())) visitors = v;
        }
        if (!emoji || !visitors) {
            error = "the game scene has no emoji or visitor system";
            return;
        }
        park.engine().RemoveSystem(emoji);
        park.engine().RemoveSystem(visitors);
        for (int i = 0; i < 60 * 300 && world->currentVisitor < world->MaximumVisitor(); ++i) Frame();
        ok = world->currentVisitor >= world->MaximumVisitor();
        if (!ok) error = "the park did not fill up";
    }
    // A frame with both systems in their place.
    void Frame() {
        visitors->OnUpdate();
        emoji->OnUpdate();
        park.engine().Tick(kDt);
    }
    static FullPark& Get();
};

// One park at a time: the systems walk every registered visitor of the process.
std::unique_ptr<FullPark>& TheFullPark() {
    static auto* park = new std::unique_ptr<FullPark>();
    return *park;
}
FullPark& FullPark::Get() {
    if (!TheFullPark()) TheFullPark() = std::make_unique<FullPark>();
    return *TheFullPark();
}

void BM_GuestEmojiSystem_FullPark(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.ok) {
        state.SkipWithError(park.error.c_str());
        return;
    }
    TimePasses(
        state, [&] { park.emoji->OnUpdate(); },
        [&] {
            park.visitors->OnUpdate();
            park.park.engine().Tick(kDt);
        });
    Counters(state, engine::EntityRegistry<GuestEmojiController>::Count());
    state.counters["in_park"] = park.world->currentVisitor;
}

void BM_VisitorSystem_FullPark(benchmark::State& state) {
    FullPark& park = FullPark::Get();
    if (!park.ok) {
        state.SkipWithError(park.error.c_str());
        return;
    }
    TimePasses(
        state, [&] { park.visitors->OnUpdate(); },
        [&] {
            park.emoji->OnUpdate();
            park.park.engine().Tick(kDt);
        });
    Counters(state, engine::EntityRegistry<Visitor>::Count());
    state.counters["in_park"] = park.world->currentVisitor;
}

// ---- 20,000 visitors on long loops --------------------------------------------------------------

engine::BezierPath LongLoop(float length, float shift) {
    std::vector<glm::vec3> points;
    const int teeth = 20;
    const float width = length / (2.0f * teeth + 2.0f), depth = width * 0.8f;
    for (int i = 0; i <= teeth; ++i) points.push_back({i * width, 0, shift + (i % 2) * depth});
    points.push_back({teeth * width, 0, shift - 4 * depth});
    points.push_back({0, 0, shift - 4 * depth});
    return engine::BezierPath::RoundedPolyline(points, depth * 0.3f, true, 0.25f);
}

// The chance the shipped tuning gives.
float ShippedEmojiChance() {
    std::string text, error;
    engine::AtomicFile::Read(std::string(ISLE_SOURCE_DIR) + "/assets/design/gamedata.json", text, &error);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() ? json.value("normalEmojiChance", 0.0f) : 0.0f;
}

struct Crowd {
    static constexpr int kCount = 20000;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    GameData gameData;
    std::vector<std::unique_ptr<VisitorsData>> kinds;
    std::vector<Visitor*> visitors;
    GuestEmojiSystem emoji;
    EntitySystem walk;

    Crowd() {
        engine::Random::InitState(5);
        gameData.data.isUseVisitorAnimation = true;
        gameData.data.visitorSpeed = 2.0f;
        gameData.data.normalEmojiChance = ShippedEmojiChance();
        auto* gdc = engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        gdc->gameData = &gameData;
        auto* manager = engine::GameObject::Create("GuestEmojiManager")->AddComponent<GuestEmojiManager>();
        manager->bubbleTemplate = EmojiPanelBuilder::BubbleTemplate();
        std::vector<PathLogic*> loops;
        for (int p = 0; p < 8; ++p) {
            engine::GameObject* go = engine::GameObject::Create("Loop" + std::to_string(p));
            go->AddComponent<engine::PathCreator>()->SetBezierPath(LongLoop(3000.0f, 50.0f * p));
            auto* loop = go->AddComponent<PathLogic>();
            loop->nextPath = loop;
            loops.push_back(loop);
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pace(1.0f, 3.0f), phase(0.0f, 1.0f);
        for (int k = 0; k < 5; ++k) {
            kinds.push_back(std::make_unique<VisitorsData>());
            kinds.back()->speed = pace(rng);
        }
        const Visitor::VisitorState states[] = {Visitor::VisitorState::move, Visitor::VisitorState::queue,
                                                Visitor::VisitorState::prepare,
                                                Visitor::VisitorState::action};
        auto templates = ParkTemplates::Visitors(nullptr);
        for (int i = 0; i < kCount; ++i) {
            Visitor* v =
                templates[static_cast<size_t>(i) % templates.size()].Instantiate()->GetComponent<Visitor>();
            v->visitorsData = kinds[static_cast<size_t>(i) % kinds.size()].get();
            v->Initialize();
            PathLogic* loop = loops[static_cast<size_t>(i) % loops.size()];
            v->SetActive(true, loop, nullptr);
            v->SetUsingStructure(false, nullptr);
            v->distanceTravelled = phase(rng) * loop->thisPath()->length();
            v->visitorState = states[i % 4];
            // Tries spread over the second, as visitors that came in at different times.
            v->emojiController->t = phase(rng) * v->emojiController->duration;
            visitors.push_back(v);
        }
        // A minute of play, so that bubbles come and go as they do in a running park.
        for (int i = 0; i < 60 * 60; ++i) Frame();
    }
    ~Crowd() { engine.reset(); }
    void Frame() {
        walk.OnUpdate();
        emoji.OnUpdate();
        engine->Tick(kDt);
    }
    static Crowd& Get() {
        TheFullPark().reset();
        static auto* crowd = new Crowd();
        return *crowd;
    }
};

void BM_GuestEmojiSystem_20000(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    TimePasses(
        state, [&] { crowd.emoji.OnUpdate(); },
        [&] {
            crowd.walk.OnUpdate();
            crowd.engine->Tick(kDt);
        });
    Counters(state, engine::EntityRegistry<GuestEmojiController>::Count());
}

void BM_VisitorSystem_20000(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    TimePasses(
        state, [&] { crowd.walk.OnUpdate(); },
        [&] {
            crowd.emoji.OnUpdate();
            crowd.engine->Tick(kDt);
        });
    Counters(state, engine::EntityRegistry<Visitor>::Count());
}

// The emoji work on flat arrays: the same checks, the count, and a roll once a second.
void BM_EmojiReferenceFlatArrays_20000(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    const size_t n = crowd.visitors.size();
    std::vector<float> t(n);
    std::vector<uint8_t> active(n), riding(n), showing(n);
    for (size_t i = 0; i < n; ++i) {
        const Visitor& v = *crowd.visitors[i];
        t[i] = v.emojiController->t;
        active[i] = v.isActive;
        riding[i] = v.visitorState == Visitor::VisitorState::action;
        showing[i] = static_cast<bool>(v.emojiController->currentEmoji);
    }
    const float chance = crowd.gameData.data.normalEmojiChance, duration = 1.0f;
    std::minstd_rand rng(3);
    int shown = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            if (t[i] >= duration || !active[i] || riding[i] || showing[i]) continue;
            t[i] += kDt;
            if (t[i] < duration) continue;
            t[i] = 0;
            if (chance > static_cast<float>(rng() % 100)) ++shown;
        }
        benchmark::DoNotOptimize(t.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(shown);
    Counters(state, static_cast<int>(n));
}

BENCHMARK(BM_GuestEmojiSystem_FullPark)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisitorSystem_FullPark)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuestEmojiSystem_20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisitorSystem_20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmojiReferenceFlatArrays_20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
