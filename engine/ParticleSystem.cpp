#include "engine/ParticleSystem.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

int ParticleSystem::particleCount() const {
    if (!playing_ || duration <= 0) return 0;
    // Emitted evenly over the first half, fading out over the second.
    float f = time_ / duration;
    float alive = f < 0.5f ? f * 2.0f : (1.0f - f) * 2.0f;
    return std::clamp(static_cast<int>(alive * static_cast<float>(maxParticles) + 0.5f), 0, maxParticles);
}

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    time_ += Time::deltaTime() * simulationSpeed;
    if (time_ >= duration) {
        if (loop) {
            time_ -= duration;
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
