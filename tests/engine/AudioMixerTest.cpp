// The software mixer: voices summed at their volumes, resampled by pitch and clip rate,
// clipped, and dropped at the end of their clips; and the audio source ends on its own
// clock whether or not an output listens.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioRecorder.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// A constant level makes the expected output independent of where resampling reads: it is level
// times volume until the clip ends. At the default rate, 100 samples last one second.
std::shared_ptr<const engine::AudioClip> Flat(float level, int samples, int rate = 100) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->frequency = rate;
    clip->samples.assign(static_cast<size_t>(samples), level);
    return clip;
}

}  // namespace

TEST(AudioMixer, SumsVoicesAtTheirVolumesAndClips) {
    engine::AudioMixer mixer;
    mixer.Play(1, Flat(0.5f, 100), 0, 0.5f, 1);
    mixer.Play(2, Flat(0.25f, 100), 0, 1.0f, 1);
    std::vector<float> out(20);
    mixer.Mix(out.data(), 10, 2, 100);
    // 0.5 * 0.5 + 0.25 * 1.0 = 0.5, the same in both channels of the 10 interleaved frames.
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);
    mixer.SetVolume(1, 1.0f);
    mixer.Play(3, Flat(1.0f, 100), 0, 1.0f, 1);
    mixer.Mix(out.data(), 10, 2, 100);
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f);  // 1.75 clipped
    mixer.Stop(3);
    mixer.Stop(2);
    mixer.Mix(out.data(), 10, 2, 100);
    // Voice 1 alone remains, now at full volume.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixer, PitchAndRateSetHowFastAClipIsUsedUp) {
    struct Case {
        float pitch;
        int clipRate, deviceRate, framesToEnd;
    };
    // A frame advances pitch * clipRate / deviceRate samples, and 100 samples span 99 steps: 99 /
    // 1 = 99, 99 / 2 = 49.5 rounded up to 50, 99 / 0.5 = 198. The checks look one frame either
    // side of that count and leave the boundary frame open.
    for (const Case c : {Case{1, 100, 100, 99}, Case{2, 100, 100, 50}, Case{1, 100, 200, 198}}) {
        engine::AudioMixer mixer;
        mixer.Play(1, Flat(0.5f, 100), 0, 1, c.pitch);
        std::vector<float> out(static_cast<size_t>(c.framesToEnd) + 10);
        mixer.Mix(out.data(), c.framesToEnd + 10, 1, c.deviceRate);
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(c.framesToEnd) - 1], 0.5f) << c.pitch << " " << c.deviceRate;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(c.framesToEnd) + 1], 0.0f) << c.pitch << " " << c.deviceRate;
        EXPECT_EQ(mixer.voiceCount(), 0);
    }
    // Starting part-way in leaves less to play.
    engine::AudioMixer mixer;
    // Half a second at rate 100 is sample 50, which leaves 49 steps.
    mixer.Play(1, Flat(0.5f, 100), 0.5f, 1, 1);
    std::vector<float> out(60);
    mixer.Mix(out.data(), 60, 1, 100);
    EXPECT_FLOAT_EQ(out[48], 0.5f);
    EXPECT_FLOAT_EQ(out[50], 0.0f);
}

TEST(AudioSource, EndsOnItsOwnClockAndStopsWhenHidden) {
    engine::Engine engine;
    engine::AudioRecorder recorder;
    engine::Audio::SetOutput(&recorder);
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = Flat(0.5f, 50);  // 0.5 s
    source->SetVolume(0.4f);
    source->Play();
    ASSERT_EQ(recorder.playing().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.playing().begin()->second.volume, 0.4f);
    // Four ticks reach 0.4 s of the 0.5 s clip. The next goes to 0.51 rather than exactly 0.5, so
    // float rounding cannot decide the result.
    for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(source->isPlaying());
    engine.Tick(0.11f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder.playing().empty());

    // Rewinds the finished source so that the second Play starts from the beginning.
    source->time = 0;
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder.playing().empty());
    // The output is a raw pointer to a local recorder, so it has to be cleared before the recorder
    // goes out of scope.
    engine::Audio::SetOutput(nullptr);
}
