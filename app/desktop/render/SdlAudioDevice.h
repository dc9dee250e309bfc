#pragma once
// The window's sound: opens SDL's audio device and mixes the game's playing voices into it
// on SDL's audio thread. Without a device the game plays silently, and the log says so once.

#include <cstdint>

#include "engine/AudioMixer.h"

namespace desktop {

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device and makes it the engine's audio output; false (silent) without one.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return rate_; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    engine::AudioMixer mixer_;
    uint32_t device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace desktop
