#pragma once
// Mixes the playing voices into a sample buffer: each voice's clip resampled by its pitch
// (linear interpolation), scaled by its volume, summed and clipped to [-1, 1]. The game
// thread changes voices while the device's thread mixes, so both go through one lock.

#include <memory>
#include <mutex>
#include <vector>

#include "engine/AudioOutput.h"

namespace engine {

class AudioMixer final : public AudioOutput {
public:
    void Play(int voice, std::shared_ptr<const AudioClip> clip, float fromSeconds, float volume,
              float pitch) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

    // Fills `frames` frames of `channels` interleaved float samples at `rate` per second.
    // A voice that reaches the end of its clip goes quiet and leaves the mix.
    void Mix(float* out, int frames, int channels, int rate);
    int voiceCount() const;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip samples
        float volume = 1;
        float pitch = 1;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
};

}  // namespace engine
