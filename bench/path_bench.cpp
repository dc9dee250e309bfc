// Per-frame path queries of walking agents: 20,000 agents each advance along a long looping
// path and ask for their point and rotation. The reference does the same arithmetic on a
// plain flat array, indexed directly, so the ratio shows what the path's own query (end-of-
// path mode, clamps, the component's world-space cache check) costs on top.
//
//   cmake --preset release && cmake --build --preset release --target path_bench
//   ./build/release/bench/path_bench

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/BezierPath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"

using namespace engine;

namespace {

constexpr int kAgents = 20000;
constexpr float kDt = 1.0f / 60.0f;

// A closed loop of roughly `length` units: a zigzag of straight legs with rounded corners.
BezierPath LongLoop(float length) {
    std::vector<glm::vec3> points;
    const int teeth = 20;
    const float width = length / (2.0f * teeth + 2.0f), depth = width * 0.8f;
    for (int i = 0; i <= teeth; ++i) points.push_back({i * width, 0, (i % 2) * depth});
    points.push_back({teeth * width, 0, -4 * depth});
    points.push_back({0, 0, -4 * depth});
    return BezierPath::RoundedPolyline(points, depth * 0.3f, true, BezierPath::kDefaultSpacing);
}

struct Agents {
    std::vector<float> distance, speed;
    explicit Agents(float length) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(0.0f, length), pace(1.0f, 3.0f);
        for (int i = 0; i < kAgents; ++i) {
            distance.push_back(at(rng));
            speed.push_back(pace(rng));
        }
    }
};

void SetCounters(benchmark::State& state, const VertexPath& path) {
    state.SetItemsProcessed(state.iterations() * kAgents);
    state.counters["vertices"] = path.NumPoints();
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(kAgents),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The game's pattern: one point and one rotation query per agent.
void BM_PathPointThenRotation(benchmark::State& state) {
    BezierPath bezier = LongLoop(static_cast<float>(state.range(0)));
    const VertexPath& path = bezier.path();
    Agents agents(path.length());
    for (auto _ : state) {
        float sink = 0.0f;
        for (int i = 0; i < kAgents; ++i) {
            float& d = agents.distance[static_cast<size_t>(i)];
            d += agents.speed[static_cast<size_t>(i)] * kDt;
            glm::vec3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Loop);
            glm::quat q = path.GetRotationAtDistance(d, EndOfPathInstruction::Loop);
            sink += p.x + q.w;
        }
        benchmark::DoNotOptimize(sink);
    }
    SetCounters(state, path);
}

// Both from one lookup.
void BM_PathPose(benchmark::State& state) {
    BezierPath bezier = LongLoop(static_cast<float>(state.range(0)));
    const VertexPath& path = bezier.path();
    Agents agents(path.length());
    for (auto _ : state) {
        float sink = 0.0f;
        for (int i = 0; i < kAgents; ++i) {
            float& d = agents.distance[static_cast<size_t>(i)];
            d += agents.speed[static_cast<size_t>(i)] * kDt;
            VertexPath::Pose pose = path.GetPoseAtDistance(d, EndOfPathInstruction::Loop);
            sink += pose.point.x + pose.rotation.w;
        }
        benchmark::DoNotOptimize(sink);
    }
    SetCounters(state, path);
}

// Through the path component, as agents reach it: world-space cache check, then the lookup.
void BM_PathCreatorPointThenRotation(benchmark::State& state) {
    Engine engine;
    GameObject* go = GameObject::Create("Segment");
    go->transform().SetPosition({10, 0, 5});
    auto* creator = go->AddComponent<PathCreator>();
    creator->SetBezierPath(LongLoop(static_cast<float>(state.range(0))));
    Agents agents(creator->length());
    for (auto _ : state) {
        float sink = 0.0f;
        for (int i = 0; i < kAgents; ++i) {
            float& d = agents.distance[static_cast<size_t>(i)];
            d += agents.speed[static_cast<size_t>(i)] * kDt;
            glm::vec3 p = creator->GetPointAtDistance(d, EndOfPathInstruction::Loop);
            glm::quat q = creator->GetRotationAtDistance(d, EndOfPathInstruction::Loop);
            sink += p.x + q.w;
        }
        benchmark::DoNotOptimize(sink);
    }
    SetCounters(state, creator->path());
}

// Through the component with one lookup per agent.
void BM_PathCreatorPose(benchmark::State& state) {
    Engine engine;
    GameObject* go = GameObject::Create("Segment");
    go->transform().SetPosition({10, 0, 5});
    auto* creator = go->AddComponent<PathCreator>();
    creator->SetBezierPath(LongLoop(static_cast<float>(state.range(0))));
    Agents agents(creator->length());
    for (auto _ : state) {
        float sink = 0.0f;
        for (int i = 0; i < kAgents; ++i) {
            float& d = agents.distance[static_cast<size_t>(i)];
            d += agents.speed[static_cast<size_t>(i)] * kDt;
            VertexPath::Pose pose = creator->GetPoseAtDistance(d, EndOfPathInstruction::Loop);
            sink += pose.point.x + pose.rotation.w;
        }
        benchmark::DoNotOptimize(sink);
    }
    SetCounters(state, creator->path());
}

// Reference: the same samples in a plain array, indexed directly by distance / spacing,
// with the same wrap, lerp and normalised lerp.
void BM_FlatArrayReference(benchmark::State& state) {
    BezierPath bezier = LongLoop(static_cast<float>(state.range(0)));
    const VertexPath& path = bezier.path();
    const float length = path.length();
    const int n = path.NumPoints();
    const float spacing = length / static_cast<float>(n - 1);
    const float inv = 1.0f / spacing;
    std::vector<VertexPath::Sample> flat(path.samples());
    Agents agents(length);
    for (auto _ : state) {
        float sink = 0.0f;
        for (int i = 0; i < kAgents; ++i) {
            float& d = agents.distance[static_cast<size_t>(i)];
            d += agents.speed[static_cast<size_t>(i)] * kDt;
            float t = d >= 0.0f && d <= length ? d : d - std::floor(d / length) * length;
            float x = t * inv;
            int k = static_cast<int>(x);
            if (k > n - 2) k = n - 2;
            float f = x - static_cast<float>(k);
            const VertexPath::Sample& a = flat[static_cast<size_t>(k)];
            const VertexPath::Sample& b = flat[static_cast<size_t>(k) + 1];
            glm::vec3 p = a.point + (b.point - a.point) * f;
            glm::quat q(a.rotation.w + (b.rotation.w - a.rotation.w) * f,
                        a.rotation.x + (b.rotation.x - a.rotation.x) * f,
                        a.rotation.y + (b.rotation.y - a.rotation.y) * f,
                        a.rotation.z + (b.rotation.z - a.rotation.z) * f);
            float s = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
            sink += p.x + q.w * s;
        }
        benchmark::DoNotOptimize(sink);
    }
    SetCounters(state, path);
}

}  // namespace

// Path lengths: a park walkway, a long boat route, a very long loop (vertices beyond the caches).
BENCHMARK(BM_FlatArrayReference)->Arg(200)->Arg(5000)->Arg(100000);
BENCHMARK(BM_PathPointThenRotation)->Arg(200)->Arg(5000)->Arg(100000);
BENCHMARK(BM_PathPose)->Arg(200)->Arg(5000)->Arg(100000);
BENCHMARK(BM_PathCreatorPointThenRotation)->Arg(200)->Arg(5000)->Arg(100000);
BENCHMARK(BM_PathCreatorPose)->Arg(200)->Arg(5000)->Arg(100000);

BENCHMARK_MAIN();
