#pragma once
// Where playing sounds go: the engine's audio sources tell an output which voices play, at
// what volume and pitch. The desktop program mixes them to a sound device; the sim and
// tests use a silent or a recording output. The output never decides when a sound ends:
// the sources count their own time, so the game runs the same with or without a device.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts (or restarts) `voice` on `clip` from `fromSeconds`.
    virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, float fromSeconds, float volume,
                      float pitch) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
};

}  // namespace engine
