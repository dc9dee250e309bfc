/*
 * Turns boost time into a show of particles and sea tint. A booster start adds its seconds to
 * sumTimer and restarts one coroutine in slot kShow, which spends that time burst by burst. The
 * skins panel halts the show in two ways: its pause event freezes the particles, while the
 * coroutine polls IsSkinsSelecting and stops counting.
 */
#include "rewards/Fireworks.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "rewards/Booster.h"
#include "rewards/SkinsPanel.h"

namespace {

constexpr const char* kTransparency = "_Transparency";
constexpr const char* kHue = "_Hue";

}  // namespace

void Fireworks::Awake() {
    subscriptions_.push_back(Booster::onBoostStructureEvent.Subscribe(
        [this](float m, bool on, float t) { OnBoosterStartBoost(m, on, t); }));
    subscriptions_.push_back(SkinsPanel::onPause.Subscribe([this](bool pause) { OnSkinsPanelPause(pause); }));
}

void Fireworks::OnDestroy() {
    subscriptions_.clear();
}

void Fireworks::OnBoosterStartBoost(float, bool isOn, float boostTimer) {
    if (isOn && gameObject()->activeInHierarchy()) PlayFireWorks(boostTimer);
}

void Fireworks::PlayFireWorks(float timer) {
    // Time adds up across boosts, so a second booster lengthens the show. Stopping the old routine
    // first keeps two of them from spending sumTimer at once.
    sumTimer += timer;
    StopRoutine(kShow);
    StartRoutine(kShow, FireWorksRoutine());
}

void Fireworks::OnSkinsPanelPause(bool isPause) {
    if (!fireWorksParticle) return;
    for (auto& particles : fireWorksParticles) {
        if (particles) particles->simulationSpeed = isPause ? 0.0f : 1.0f;
    }
}

engine::Routine Fireworks::FireWorksRoutine() {
    if (!fireWorksParticle) {
        engine::Debug::LogError(gameObject()->name() + ": fireWorksParticle missing");
        co_return;
    }
    while (true) {
        if (!(sumTimer > 0)) {
            co_await engine::NextFrame{};
            co_return;
        }
        if (SkinsPanel::IsSkinsSelecting()) {
            co_await engine::NextFrame{};
            continue;
        }
        fireWorksParticle->Play();
        float t = fireWorksParticle->duration + 1.0f;
        // With a 2 s particle t is 3, so 10 owed seconds go 7, 4, 1, -2: four bursts.
        sumTimer -= t;
        if (seaMaterial) {
            seaMaterial->SetFloat(kTransparency, kShowTransparency);
            seaMaterial->SetFloat(kHue, kShowHue);
        }
        if (sumTimer <= 0) sumTimer = 0;  // this burst is the last one
        while (t > 0) {
            if (SkinsPanel::IsSkinsSelecting()) {
                co_await engine::NextFrame{};
                continue;
            }
            t -= engine::Time::deltaTime();
            if (t <= 1 && sumTimer <= 0 && seaMaterial) {
                // f rises from 0 to 1 as t falls from 1 to 0, and the blend starts from the
                // material's present value, so the fade runs faster than linear. The last pass has
                // t at or below 0, which makes f 1 and lands on the resting look.
                const float f = std::clamp(1.0f - t, 0.0f, 1.0f);
                const float transparency = seaMaterial->GetFloat(kTransparency);
                const float hue = seaMaterial->GetFloat(kHue);
                seaMaterial->SetFloat(kTransparency, transparency + (kRestTransparency - transparency) * f);
                seaMaterial->SetFloat(kHue, hue + (kRestHue - hue) * f);
            }
            co_await engine::NextFrame{};
        }
    }
}
