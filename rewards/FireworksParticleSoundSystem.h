#pragma once
// Plays the fireworks sound as particles are born: once per frame on which the live
// particle count grew, every perXparticle-th such frame.

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class FireworksParticleSoundSystem : public engine::Component {
public:
    // The sound effect to play. The game has no sound layer yet, so this is a hook that
    // plays nothing until the sound effects attach a player to it.
    struct SoundHook {
        std::function<void()> play;
        void Play() const {
            if (play) play();
        }
    };

    SoundHook thisSFX;
    int perXparticle = 1;
    int _currentNumberOfParticles = 0;
    int k = 0;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> particles_;
};
