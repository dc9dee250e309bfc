#pragma once
// The park's speed booster ("Booster") and its fireworks over the sea ("Sea",
// "Fireworks"). Not a panel, but laid out with the game scene's panels; its badge is part
// of the park-level bar.

#include <glm/vec3.hpp>

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine
class Fireworks;
struct GameSceneContext;

class BoosterBuilder {
public:
    static void Build(GameSceneContext& context);
    // A fireworks show at a place of the park: one burst of particles with its sound, tinting
    // the sea's material while it plays (the tutorial has one of its own).
    static Fireworks* FireworksShow(const char* name, glm::vec3 position, engine::Material* sea);
    // One burst of particles with the fireworks sound, under `parent` (the show's, or the
    // developer panel's own test burst).
    static engine::ParticleSystem* FireworksBurst(engine::Transform& parent);
};
