#pragma once
// Fireworks over the sea while the speed booster runs: bursts of (particle duration + 1)
// seconds back to back until the owed time is used up, the sea tinted throughout and
// faded back over the last second of the last burst.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

class Fireworks : public engine::Component {
public:
    // Sea tint during a show, and the sea's resting look it fades back to.
    static constexpr float kShowTransparency = 0.5f;
    static constexpr float kShowHue = 36.0f;
    static constexpr float kRestTransparency = 0.7f;
    static constexpr float kRestHue = 0.0f;

    engine::Ref<engine::ParticleSystem> fireWorksParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> fireWorksParticles;
    engine::Ref<engine::Material> seaMaterial;  // with "_Transparency" and "_Hue"
    float sumTimer = 0;                         // seconds of fireworks still owed

    void Awake() override;
    void OnDestroy() override;

    void OnBoosterStartBoost(float boostMultiplier, bool isOn, float boostTimer);
    void PlayFireWorks(float timer);
    void OnSkinsPanelPause(bool isPause);

private:
    enum Slot { kShow };
    engine::Routine FireWorksRoutine();

    std::vector<engine::Subscription> subscriptions_;
};
