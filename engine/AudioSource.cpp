/*
 * Play claims a voice number on first use and keeps it for later plays. Update advances the
 * position and, at the clip's end, restarts or stops. Volume changes are stored at once but reach
 * the output only while playing.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) Audio::Output().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    if (voice_ == 0) voice_ = Audio::NewVoice();
    time = std::clamp(time, 0.0f, clip->length());
    playing_ = true;
    Audio::Output().Play(voice_, clip, time, volume_, pitch);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Audio::Output().Stop(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    time += Time::unscaledDeltaTime() * pitch;
    if (time < clip->length()) return;
    if (loop) {
        // The overshoot past the end is dropped, so each repeat starts at exactly zero.
        time = 0;
        Audio::Output().Play(voice_, clip, 0, volume_, pitch);
        return;
    }
    time = clip->length();
    Stop();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
