/*
 * Runs a particle effect as a clock: Play restarts it, Advance moves it on, and the particle count
 * follows from the time alone. An effect advances in its own Update until DriveBySystem hands it
 * to AdvanceDriven, which walks a shared list of playing driven effects. The list holds raw
 * pointers, so the destructor has to take the effect off it.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

// playingSlot_ is not copied: with the source's index, the copy's Unlist would remove the wrong
// entry.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      duration(other.duration),
      loop(other.loop),
      simulationSpeed(other.simulationSpeed),
      maxParticles(other.maxParticles),
      playing_(other.playing_),
      paused_(other.paused_),
      driven_(other.driven_),
      time_(other.time_),
      plays_(other.plays_) {
    if (driven_ && playing_) {
        playingSlot_ = static_cast<int>(Playing().size());
        Playing().push_back(this);
    }
}

ParticleSystem::~ParticleSystem() {
    Unlist();
}

std::vector<ParticleSystem*>& ParticleSystem::Playing() {
    static std::vector<ParticleSystem*> playing;
    return playing;
}

void ParticleSystem::Unlist() {
    if (playingSlot_ < 0) return;
    auto& list = Playing();
    const auto at = static_cast<size_t>(playingSlot_);
    // The last entry fills the gap and learns its new index, so removal needs no search. When this
    // effect is itself the last, it is written onto itself, so playingSlot_ is reset only
    // afterwards.
    list[at] = list.back();
    list[at]->playingSlot_ = playingSlot_;
    list.pop_back();
    playingSlot_ = -1;
}

void ParticleSystem::Play() {
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++plays_;
    if (driven_ && playingSlot_ < 0) {
        playingSlot_ = static_cast<int>(Playing().size());
        Playing().push_back(this);
    }
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    Unlist();
}

int ParticleSystem::particleCount() const {
    if (!playing_ || duration <= 0) return 0;
    // Emitted evenly over the first half, fading out over the second.
    float f = time_ / duration;
    // With duration 2 and 32 particles, time 0.5 gives 16, time 1 gives 32 and time 1.5 gives 16
    // again.
    float alive = f < 0.5f ? f * 2.0f : (1.0f - f) * 2.0f;
    return std::clamp(static_cast<int>(alive * static_cast<float>(maxParticles) + 0.5f), 0, maxParticles);
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::Advance(float deltaTime) {
    if (!playing_ || paused_) return;
    time_ += deltaTime * simulationSpeed;
    if (time_ >= duration) {
        if (loop) {
            time_ -= duration;
        } else {
            // Only the flag changes here; a driven effect is still listed, and AdvanceDriven
            // removes it after this returns.
            playing_ = false;
        }
    }
}

void ParticleSystem::DriveBySystem() {
    if (driven_) return;
    driven_ = true;
    Engine::Current().StopUpdates(this);
    if (playing_ && playingSlot_ < 0) {
        playingSlot_ = static_cast<int>(Playing().size());
        Playing().push_back(this);
    }
}

void ParticleSystem::AdvanceDriven(float deltaTime) {
    auto& list = Playing();
    for (size_t i = 0; i < list.size();) {
        ParticleSystem* ps = list[i];
        if (ps->isActiveAndEnabled()) ps->Advance(deltaTime);
        if (ps->playing_) {
            ++i;
        } else {
            ps->Unlist();  // the last one moves into slot i, so i is not advanced
        }
    }
}

}  // namespace engine
