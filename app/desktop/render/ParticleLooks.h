#pragma once
// What a playing particle system looks like: fireworks burst in shells of coloured sparks,
// boats leave rings on the water, anything else gives a small white puff. The game says how
// far the effect is (its time, duration and particle count); every spark's place follows
// from that and from which play it is, so a paused effect stands still and a run draws the
// same picture each time.

#include <vector>

#include "app/desktop/render/MeshCache.h"
#include "app/desktop/render/SceneContent.h"

namespace desktop {

class ParticleLooks {
public:
    static constexpr int kShells = 3;  // fireworks: bursts per play

    // Appends unlit instances: sparks and puffs as spheres, ripples as flat rings.
    static void Add(const SceneContent::Particles& particles, float seaLevel, std::vector<Instance>& spheres,
                    std::vector<Instance>& rings);
};

}  // namespace desktop
