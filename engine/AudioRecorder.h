#pragma once
// An audio output that plays nothing and remembers what it was told: which voices play,
// at what volume, and how many plays it saw. For tests and headless runs.

#include <map>
#include <string>

#include "engine/AudioOutput.h"

namespace engine {

class AudioRecorder final : public AudioOutput {
public:
    struct Voice {
        std::string clip;
        float volume = 0;
        float pitch = 1;
    };

    void Play(int voice, std::shared_ptr<const AudioClip> clip, float fromSeconds, float volume,
              float pitch) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;

    const std::map<int, Voice>& playing() const { return playing_; }
    int plays() const { return plays_; }

private:
    std::map<int, Voice> playing_;
    int plays_ = 0;
};

}  // namespace engine
