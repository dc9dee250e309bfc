// The cost of mixing the sound of one frame (1/60 s at 44.1 kHz, stereo) with 16 sounds
// playing, the shipped clips at random pitches, against one sound playing: the mixer runs
// on the audio thread, so this is what a busy park adds to each device callback.
//
//   cmake --preset release && cmake --build --preset release --target audio_bench
//   ./build/release/bench/audio_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = kRate / 60;

std::vector<std::shared_ptr<const engine::AudioClip>> Clips() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (const char* name : {"firework_1", "firework_2", "firework_3", "coin", "reward", "panel_open"}) {
        std::string error;
        auto clip = engine::AudioClip::LoadWav(
            std::string(ISLE_SOURCE_DIR) + "/assets/audio/" + name + ".wav", name, &error);
        if (clip) clips.push_back(clip);
    }
    return clips;
}

void Mix(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const auto clips = Clips();
    if (clips.empty()) {
        state.SkipWithError("no clips in assets/audio");
        return;
    }
    engine::AudioMixer mixer;
    std::vector<float> out(static_cast<size_t>(kFrames) * 2);
    auto start = [&](int v) {
        const auto& clip = clips[static_cast<size_t>(v) % clips.size()];
        mixer.Play(v + 1, clip, 0, 0.5f, 0.9f + 0.2f * static_cast<float>(v) / 16.0f);
    };
    for (int v = 0; v < voices; ++v) start(v);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames, 2, kRate);
        benchmark::DoNotOptimize(out.data());
        // Keep every voice sounding: a sound that ended starts again (every few frames; timed
        // with the mix, as a game frame that starts sounds would be).
        if (mixer.voiceCount() < voices) {
            for (int v = 0; v < voices; ++v) mixer.Stop(v + 1);
            for (int v = 0; v < voices; ++v) start(v);
        }
    }
    state.counters["voices"] = voices;
}

}  // namespace

BENCHMARK(Mix)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
