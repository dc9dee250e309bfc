// How the whole game scales with the number of visitors: the shipped park with its visitor
// cap and its piers' capacity raised to N (a layout and design data made here, in a scratch
// folder, never shipped), filled by the start-up visitors and run in the window's 1/60 s
// steps. Per size it reports
//   ns_per_visitor_frame  a whole frame (every object, system and routine) per visitor,
//   launch_ms             launch to a filled park (the world spawned and prewarmed),
//   teardown_ms           closing that park (every object, subscription and the process state).
// The cost per visitor-frame (the fastest of 10 blocks of frames) should stay flat from 600
// to 60,000 visitors.
//
//   cmake --preset release -DISLE_BUILD_TESTS=OFF && cmake --build --preset release --target scale_bench
//   ./build/release/bench/scale_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "park/GameController.h"
#include "park/World.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frames are measured in blocks and the fastest block counts (the machine is shared);
// ISLE_SCALE_BLOCKS=N measures N blocks (for a profiler to see frames, not the launch).
const int kBlocks =
    std::getenv("ISLE_SCALE_BLOCKS") ? std::max(1, std::atoi(std::getenv("ISLE_SCALE_BLOCKS"))) : 10;
// About the same work per block at every size, and never fewer than 30 frames.
int FramesPerBlock(int visitors) {
    return std::max(30, 36000 / std::max(1, visitors));
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

nlohmann::ordered_json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::ordered_json::parse(in);
}

void WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
    std::ofstream out(file);
    out << json.dump(2);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A design folder and a world folder for a park of `visitors`: the shipped ones with the
// world's cap at `visitors` and every pier's boats far bigger than that (the number of start-up
// visitors is drawn below twice the piers' capacity, so the park opens full).
fs::path MakeScaledPark(const fs::path& root, int visitors) {
    const fs::path source = ISLE_SOURCE_DIR;
    fs::remove_all(root);
    fs::create_directories(root / "world");
    fs::copy(source / "assets/design", root / "design", fs::copy_options::recursive);
    fs::create_directory_symlink(source / "assets/audio", root / "audio");

    const fs::path structures = root / "design/database/structuresDatas.json";
    auto data = ReadJson(structures);
    for (auto& record : data) {
        if (record.value("uniqueID", std::string()).rfind("PR", 0) != 0) continue;
        for (auto& level : record["levels"]) {
            level["capacity"] = 8 * visitors;
            level["queueCount"] = visitors;
        }
    }
    WriteJson(structures, data);

    for (const auto& entry : fs::directory_iterator(source / "assets/world")) {
        if (entry.path().extension() != ".json") continue;
        auto layout = ReadJson(entry.path());
        layout["maximumVisitor"] = visitors;
        WriteJson(root / "world" / entry.path().filename(), layout);
    }
    return root;
}

void BM_ScaledPark(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    engine::Debug::SetConsoleOutput(false);
    engine::Debug::SetLogEnabled(false);
    const fs::path root = fs::temp_directory_path() / ("isle_scale_bench_" + std::to_string(::getpid()));
    MakeScaledPark(root / "data", cap);
    const std::string save =
        ReadText(fs::path(ISLE_SOURCE_DIR) / "tests/scenarios/saves/park_everything.json");

    double frameNs = 0, launchMs = 0, teardownMs = 0;
    int present = 0;
    for (auto _ : state) {
        const fs::path folder = root / "save";
        fs::remove_all(folder);
        engine::PersistentData::SetFolder(folder.string());
        engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0));
        engine::PlayerPrefs::Open(folder.string());
        engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, save);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();

        World* world = nullptr;
        auto start = Clock::now();
        GameLauncher launcher(
            LaunchOptions{(root / "data/design").string(), (root / "data/world").string(), 3});
        std::string error;
        if (!launcher.Launch(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto sub = GameController::onWorldSpawned.Subscribe([&](World* w) { world = w; });
        for (int i = 0; i < 1000 && !world; ++i) launcher.engine().Tick(1.0f / 60);
        auto launched = Clock::now();
        sub.Reset();
        if (!world) {
            state.SkipWithError("the world never spawned");
            break;
        }
        // A second of play first: the park settles into its steady frame.
        for (int i = 0; i < 60; ++i) launcher.engine().Tick(1.0f / 60);
        frameNs = 0;
        const int perBlock = FramesPerBlock(cap);
        for (int b = 0; b < kBlocks; ++b) {
            const int before = world->currentVisitor;
            auto blockStart = Clock::now();
            for (int i = 0; i < perBlock; ++i) launcher.engine().Tick(1.0f / 60);
            const double ns = Ms(Clock::now() - blockStart) * 1e6 / perBlock;
            const int during = std::max(1, (before + world->currentVisitor) / 2);
            if (b == 0 || ns / during < frameNs / present) {
                frameNs = ns;
                present = during;
            }
        }
        auto framesEnd = Clock::now();
        launcher.Shutdown();
        auto closed = Clock::now();

        launchMs = Ms(launched - start);
        teardownMs = Ms(closed - framesEnd);
        state.SetIterationTime(frameNs * 1e-9);
    }
    state.counters["visitors"] = present;
    state.counters["ns_per_visitor_frame"] = present > 0 ? frameNs / present : 0;
    state.counters["launch_ms"] = launchMs;
    state.counters["teardown_ms"] = teardownMs;
    fs::remove_all(root);
}
BENCHMARK(BM_ScaledPark)
    ->Arg(600)
    ->Arg(6000)
    ->Arg(60000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
