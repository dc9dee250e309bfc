#pragma once
// Plays one clip on its object through the process's audio output. The source counts its
// own play position in real (unscaled) time, so it ends at the same frame whether or not a
// device is listening; it stops when its object is deactivated or destroyed.

#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    std::string outputAudioMixerGroup;
    bool playOnAwake = false;
    bool loop = false;
    float pitch = 1;
    float time = 0;  // play position in seconds; set before Play to start part-way in

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool isPlaying() const { return playing_; }

    void Play();
    void Stop();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int voice_ = 0;
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace engine
