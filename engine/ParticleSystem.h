#pragma once
// A particle effect as the game drives it: played for a duration, stopped, its
// simulation speed changed. Renderers draw `particleCount` particles while playing.
//
// Most effects advance in their own Update. Effects that come by the thousand (one per
// visitor) are driven instead: DriveBySystem takes one out of the Update walk, and an
// entity system advances only the driven effects that are playing (AdvanceDriven), so an
// idle effect costs nothing per frame.

#include <vector>

#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    float duration = 1.0f;
    bool loop = false;
    float simulationSpeed = 1.0f;
    int maxParticles = 32;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    int particleCount() const;
    int playCount() const { return plays_; }

    void Update() override;

    void DriveBySystem();
    bool isDriven() const { return driven_; }
    // One step of every playing driven effect on an active object.
    static void AdvanceDriven(float deltaTime);
    static size_t DrivenPlayingCount() { return Playing().size(); }

private:
    void Advance(float deltaTime);
    void Unlist();
    static std::vector<ParticleSystem*>& Playing();

    bool playing_ = false;
    bool paused_ = false;
    bool driven_ = false;
    float time_ = 0;
    int plays_ = 0;
    int playingSlot_ = -1;
};

}  // namespace engine
