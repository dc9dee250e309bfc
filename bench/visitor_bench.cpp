// The frame cost of the visitor entity system: 200, 2,000 and 20,000 visitors (the game's
// own visitor template) walking and hopping along long looping paths, against a plain
// reference loop that does the same arithmetic on flat arrays (advance the distance,
// sample point and rotation, wrap at the end, evaluate the three hop curves and the
// shadow width). Both in one run, so the ratio is what the objects cost.
//
//   cmake --preset release && cmake --build --preset release --target visitor_bench
//   ./build/release/bench/visitor_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/VisitorsData.h"
#include "engine/BezierPath.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/EntityRegistry.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "park/EntitySystem.h"
#include "park/PathLogic.h"
#include "park/Visitor.h"
#include "scenes/ParkTemplates.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPaths = 8;
constexpr float kPathLength = 3000.0f;

// A closed loop of about `length`: a zigzag of straight legs with rounded corners.
engine::BezierPath LongLoop(float length, float shift) {
    std::vector<glm::vec3> points;
    const int teeth = 20;
    const float width = length / (2.0f * teeth + 2.0f), depth = width * 0.8f;
    for (int i = 0; i <= teeth; ++i) points.push_back({i * width, 0, shift + (i % 2) * depth});
    points.push_back({teeth * width, 0, shift - 4 * depth});
    points.push_back({0, 0, shift - 4 * depth});
    return engine::BezierPath::RoundedPolyline(points, depth * 0.3f, true, 0.25f);
}

// The synthetic park of one size.
struct Park {
    int size;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    GameData gameData;
    std::vector<std::unique_ptr<VisitorsData>> kinds;
    std::vector<PathLogic*> loops;
    std::vector<Visitor*> visitors;

    explicit Park(int count) : size(count) {
        gameData.data.isUseVisitorAnimation = true;
        gameData.data.visitorSpeed = 2.0f;
        auto* gdc = engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        gdc->gameData = &gameData;
        for (int p = 0; p < kPaths; ++p) {
            engine::GameObject* go = engine::GameObject::Create("Loop" + std::to_string(p));
            go->AddComponent<engine::PathCreator>()->SetBezierPath(LongLoop(kPathLength, 50.0f * p));
            auto* loop = go->AddComponent<PathLogic>();
            loop->nextPath = loop;  // round and round
            loops.push_back(loop);
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pace(1.0f, 3.0f), phase(0.0f, 1.0f);
        // A few kinds of visitor shared by all, as the design data has.
        for (int k = 0; k < 5; ++k) {
            kinds.push_back(std::make_unique<VisitorsData>());
            kinds.back()->speed = pace(rng);
        }
        auto templates = ParkTemplates::Visitors(nullptr);
        for (int i = 0; i < count; ++i) {
            Visitor* v =
                templates[static_cast<size_t>(i) % templates.size()].Instantiate()->GetComponent<Visitor>();
            v->visitorsData = kinds[static_cast<size_t>(i) % kinds.size()].get();
            v->Initialize();
            PathLogic* loop = loops[static_cast<size_t>(i) % loops.size()];
            v->SetActive(true, loop, nullptr);
            v->SetUsingStructure(false, nullptr);
            v->distanceTravelled = phase(rng) * loop->thisPath()->length();
            v->animationTime = phase(rng) * v->animDuration;
            visitors.push_back(v);
        }
        engine->time().deltaTime = kDt;
    }

    ~Park() { engine.reset(); }  // the visitors go before the data they point at

    // One park at a time: the entity system walks every registered visitor, so visitors of
    // another size left standing would be counted against this one. Built and torn down
    // outside the timed loops; each size's two benchmarks run one after the other.
    static Park& Of(int count) {
        static auto* current = new std::unique_ptr<Park>();
        if (!*current || (*current)->size != count) {
            current->reset();
            *current = std::make_unique<Park>(count);
        }
        return **current;
    }
};

void Counters(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["visitors"] = count;
    state.counters["ns_per_visitor"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_VisitorEntitySystem(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Park::Of(count);
    if (engine::EntityRegistry<Visitor>::Count() != count) {
        state.SkipWithError("the registry holds visitors of another park");
        return;
    }
    EntitySystem system;
    for (auto _ : state) system.OnUpdate();
    Counters(state, count);
}

// The same work on flat arrays: no objects, no handles, no transforms.
void BM_ReferenceFlatArrays(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Park& park = Park::Of(count);
    const Visitor& look = *park.visitors.front();
    const engine::AnimationCurve curveY = look.animPositionY, curveXZ = look.animScaleXZ,
                                 curveScaleY = look.animScaleY;
    const float duration = look.animDuration, startY = look.modelStartY;
    std::vector<const engine::VertexPath*> paths;
    for (PathLogic* loop : park.loops) paths.push_back(&loop->thisPath()->path());
    std::vector<float> distance(static_cast<size_t>(count)), speed(static_cast<size_t>(count)),
        phase(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Visitor& v = *park.visitors[static_cast<size_t>(i)];
        distance[static_cast<size_t>(i)] = v.distanceTravelled;
        speed[static_cast<size_t>(i)] = v.visitorsData->speed;
        phase[static_cast<size_t>(i)] = v.animationTime;
    }
    std::vector<glm::vec3> position(static_cast<size_t>(count)), scale(static_cast<size_t>(count));
    std::vector<glm::quat> rotation(static_cast<size_t>(count));
    std::vector<float> height(static_cast<size_t>(count), startY), shadow(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
            shadow[i] = 1.5f - (height[i] - startY) / 2.0f;
            const engine::VertexPath& path = *paths[i % paths.size()];
            float d = distance[i] + speed[i] * kDt;
            if (d > path.length()) d -= path.length();
            distance[i] = d;
            engine::VertexPath::Pose pose = path.GetPoseAtDistance(d, engine::EndOfPathInstruction::Stop);
            position[i] = pose.point;
            rotation[i] = pose.rotation;
            const float s = phase[i] * duration;
            height[i] = curveY.Evaluate(s);
            const float xz = curveXZ.Evaluate(s);
            scale[i] = {xz, curveScaleY.Evaluate(s), xz};
            float t = phase[i] + kDt;
            while (t > duration) t -= duration;
            phase[i] = t;
        }
        benchmark::DoNotOptimize(position.data());
        benchmark::DoNotOptimize(rotation.data());
        benchmark::DoNotOptimize(scale.data());
        benchmark::DoNotOptimize(shadow.data());
        benchmark::ClobberMemory();
    }
    Counters(state, count);
}

// Per size, the system and then the reference, on the same park.
BENCHMARK(BM_VisitorEntitySystem)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceFlatArrays)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisitorEntitySystem)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceFlatArrays)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisitorEntitySystem)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceFlatArrays)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
