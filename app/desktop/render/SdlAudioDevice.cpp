/*
 * Opens the default output and lets SDL's audio thread pull sound from the mixer that the engine's
 * audio is also pointed at. A failed Open leaves no device, and Close then does nothing.
 */
#include "app/desktop/render/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Debug.h"

namespace desktop {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open() {
    // Repeated calls return here, so one Close balances the subsystem's single start.
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::Log(std::string("No audio device (") + SDL_GetError() + "): the game plays silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: a tap's sound follows the tap
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts the rest, so Callback can rely on
    // float samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Debug::Log(std::string("No audio device (") + SDL_GetError() + "): the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device opens paused, so these are set before Callback first reads them.
    rate_ = have.freq;
    channels_ = have.channels;
    engine::Audio::SetOutput(&mixer_);
    SDL_PauseAudioDevice(device_, 0);
    engine::Debug::Log(std::string("Audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(rate_) +
                       " Hz");
    return true;
}

void SdlAudioDevice::Close() {
    if (!device_) return;
    engine::Audio::SetOutput(nullptr);
    // Waits for a running callback to end, so the mixer is no longer read afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // For stereo, 4096 bytes are 1024 floats, or 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames, device->channels_, device->rate_);
}

}  // namespace desktop
