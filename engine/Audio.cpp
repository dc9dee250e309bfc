/*
 * Hands out the output a program has set, or one that ignores every call, and numbers voices from
 * 1 upwards.
 */
#include "engine/Audio.h"

#include "engine/AudioOutput.h"

namespace engine {

namespace {

class Silent final : public AudioOutput {
public:
    void Play(int, std::shared_ptr<const AudioClip>, float, float, float) override {}
    void SetVolume(int, float) override {}
    void Stop(int) override {}
};

Silent silent;
AudioOutput* current = nullptr;
int lastVoice = 0;

}  // namespace

void Audio::SetOutput(AudioOutput* output) {
    // Only the pointer is kept, so replace it before destroying the output.
    current = output;
}

AudioOutput& Audio::Output() {
    return current ? *current : silent;
}

int Audio::NewVoice() {
    return ++lastVoice;
}

}  // namespace engine
