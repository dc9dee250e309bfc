#include "rewards/FireworksParticleSoundSystem.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void FireworksParticleSoundSystem::Awake() {
    particles_ = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!particles_) engine::Debug::LogError("Missing ParticleSystem! (" + gameObject()->Path() + ")");
}

void FireworksParticleSoundSystem::Update() {
    if (!particles_ || !particles_->isPlaying()) return;
    const int count = particles_->particleCount();
    if (count > _currentNumberOfParticles) {
        // A perXparticle of 0 or less would divide by zero: every birth frame plays then.
        if (perXparticle <= 1 || k % perXparticle == 0) thisSFX.Play();
        ++k;
    }
    _currentNumberOfParticles = count;
}
