#pragma once
// A particle effect as the game drives it: played for a duration, stopped, its
// simulation speed changed. Renderers draw `particleCount` particles while playing.

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    float duration = 1.0f;
    bool loop = false;
    float simulationSpeed = 1.0f;
    int maxParticles = 32;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    int particleCount() const;
    int playCount() const { return plays_; }

    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int plays_ = 0;
};

}  // namespace engine
