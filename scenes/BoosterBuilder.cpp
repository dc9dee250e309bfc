/*
 * Places the booster, a wide flat box as the sea, and one fireworks show that tints it. The sea's
 * material is made before the show because the show is handed a pointer to it. The show gets its
 * particles from the burst helper, which also attaches the sound.
 */
#include "scenes/BoosterBuilder.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshVisual.h"
#include "engine/ParticleSystem.h"
#include "rewards/Booster.h"
#include "rewards/Fireworks.h"
#include "rewards/FireworksParticleSoundSystem.h"
#include "scenes/GameSceneContext.h"
#include "scenes/SoundBuilder.h"
#include "ui/SfxController.h"

void BoosterBuilder::Build(GameSceneContext&) {
    using engine::GameObject;
    GameObject::Create("Booster")->AddComponent<Booster>();

    GameObject* sea = GameObject::Create("Sea");
    sea->transform().SetLocalPosition({60, -0.5f, 0});
    auto* visual = sea->AddComponent<engine::MeshVisual>();
    visual->model = "box";
    visual->size = {400, 0.1f, 200};
    visual->color = {0.1f, 0.45f, 0.75f, 1};
    auto* material = sea->AddComponent<engine::Material>();
    material->shader = "Sea";
    // The starting look comes from the resting values Fireworks declares, so the two cannot drift
    // apart.
    material->SetFloat("_Transparency", Fireworks::kRestTransparency);
    material->SetFloat("_Hue", Fireworks::kRestHue);

    FireworksShow("Fireworks", {60, 25, -40}, material);
}

Fireworks* BoosterBuilder::FireworksShow(const char* name, glm::vec3 position, engine::Material* sea) {
    using engine::GameObject;
    GameObject* show = GameObject::Create(name);
    show->transform().SetLocalPosition(position);
    auto* fireworks = show->AddComponent<Fireworks>();
    fireworks->seaMaterial = sea;
    engine::ParticleSystem* particles = FireworksBurst(show->transform());
    fireworks->fireWorksParticle = particles;
    // The same particle system goes into both the single field and the list.
    fireworks->fireWorksParticles.emplace_back(particles);
    return fireworks;
}

engine::ParticleSystem* BoosterBuilder::FireworksBurst(engine::Transform& parent) {
    using engine::GameObject;
    GameObject* burst = GameObject::Create("Burst", &parent);
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->duration = 2.0f;
    particles->maxParticles = 48;
    auto* sound = burst->AddComponent<FireworksParticleSoundSystem>();
    // With no player, play is left unassigned and the burst is still returned.
    if (SfxController* player = SoundBuilder::Player(burst, "Fireworks", false)) {
        engine::Ref<SfxController> ref(player);
        // Holds a Ref and tests it on every call, so a player that is gone by then is skipped.
        sound->thisSFX.play = [ref] {
            if (ref) ref->Play();
        };
    }
    return particles;
}
