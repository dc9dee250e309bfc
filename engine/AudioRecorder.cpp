/*
 * Keeps one record per voice number: Play replaces it whole and raises the count, Stop erases it,
 * and a volume change for an unknown voice is ignored.
 */
#include "engine/AudioRecorder.h"

#include "engine/AudioClip.h"

namespace engine {

void AudioRecorder::Play(int voice, std::shared_ptr<const AudioClip> clip, float, float volume, float pitch) {
    playing_[voice] = Voice{clip ? clip->name : std::string(), volume, pitch};
    ++plays_;
}

void AudioRecorder::SetVolume(int voice, float volume) {
    if (auto it = playing_.find(voice); it != playing_.end()) it->second.volume = volume;
}

void AudioRecorder::Stop(int voice) {
    playing_.erase(voice);
}

}  // namespace engine
