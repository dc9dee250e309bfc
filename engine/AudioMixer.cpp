/*
 * Keeps one entry per voice id and renders them all on request. The control calls edit the list,
 * while Mix reads it and moves each position on, so a voice continues where the previous buffer
 * ended. Once Mix has dropped a finished voice, SetVolume and Stop for its id do nothing.
 */
#include "engine/AudioMixer.h"

#include <algorithm>

#include "engine/AudioClip.h"

namespace engine {

void AudioMixer::Play(int voice, std::shared_ptr<const AudioClip> clip, float fromSeconds, float volume,
                      float pitch) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    // Reusing the entry makes a second Play restart the voice instead of layering another copy.
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) it = voices_.insert(voices_.end(), Voice{});
    it->id = voice;
    // Half a second at 22050 Hz is sample 11025; a negative start becomes 0. This needs the clip
    // before it is moved from below.
    it->position = std::max(0.0, static_cast<double>(fromSeconds) * clip->frequency);
    it->clip = std::move(clip);
    it->volume = volume;
    it->pitch = pitch;
}

void AudioMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == voice) v.volume = volume;
    }
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    std::lock_guard lock(mutex_);
    mono_.assign(static_cast<size_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        // Interpolation reads the sample after the position, so the position must stay below the
        // last index. An empty clip gives -1 and the loop never runs.
        const double last = static_cast<double>(s.size()) - 1;
        // Clip samples per output frame: 22050 Hz at pitch 1 into 44100 Hz gives 0.5.
        const double step = static_cast<double>(v.pitch) * v.clip->frequency / rate;
        double pos = v.position;
        for (int i = 0; i < frames && pos < last; ++i) {
            const size_t at = static_cast<size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(at));
            mono_[static_cast<size_t>(i)] += v.volume * (s[at] + (s[at + 1] - s[at]) * frac);
            pos += step;
        }
        v.position = pos;
    }
    std::erase_if(voices_, [](const Voice& v) {
        return v.position >= static_cast<double>(v.clip->samples.size()) - 1;
    });
    for (int i = 0; i < frames; ++i) {
        // Clamped after summing, so two voices at 0.8 come out as 1, not 1.6.
        const float m = std::clamp(mono_[static_cast<size_t>(i)], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[i * channels + c] = m;
    }
}

}  // namespace engine
