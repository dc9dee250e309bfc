// Fireworks over the sea: bursts back to back while time is owed, the sea tinted and faded
// back during the last second; and the sound played as particles are born.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessRegistry.h"
#include "rewards/Booster.h"
#include "rewards/Fireworks.h"
#include "rewards/FireworksParticleSoundSystem.h"
#include "rewards/SkinsPanel.h"

using engine::GameObject;

namespace {

constexpr float kDt = 0.25f;

class FireworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        sea = GameObject::Create("Sea")->AddComponent<engine::Material>();
        sea->SetFloat("_Transparency", 0.7f);
        sea->SetFloat("_Hue", 0);
        GameObject* show = GameObject::Create("Fireworks");
        particles = GameObject::Create("Burst", &show->transform())->AddComponent<engine::ParticleSystem>();
        particles->duration = 1.0f;  // bursts of 2 s
        engine.BeginBuild();
        fireworks = show->AddComponent<Fireworks>();
        fireworks->fireWorksParticle = particles;
        fireworks->fireWorksParticles.emplace_back(particles);
        fireworks->seaMaterial = sea;
        engine.EndBuild();
        // Shows start inside a frame and count that frame's time at once, as in the game.
        engine.Tick(kDt);
    }
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kDt);
    }
    float Transparency() const { return sea->GetFloat("_Transparency"); }
    float Hue() const { return sea->GetFloat("_Hue"); }

    engine::Engine engine;
    engine::Material* sea = nullptr;
    engine::ParticleSystem* particles = nullptr;
    Fireworks* fireworks = nullptr;
};

}  // namespace

TEST_F(FireworksTest, BurstsRepeatWhileTimeIsOwedAndTheSeaFadesBackInTheLastSecond) {
    Booster::onBoostStructureEvent.Invoke(2, true, 3);  // 3 s owed: two bursts of 2 s
    EXPECT_EQ(particles->playCount(), 1);
    EXPECT_FLOAT_EQ(Transparency(), Fireworks::kShowTransparency);
    EXPECT_FLOAT_EQ(Hue(), Fireworks::kShowHue);
    Frames(7);
    EXPECT_FLOAT_EQ(Transparency(), 0.5f);  // not the last burst: no fade
    EXPECT_EQ(particles->playCount(), 1);
    Frames(1);
    EXPECT_EQ(particles->playCount(), 2);
    Frames(4);  // 0.75 s into the last second of the last burst
    EXPECT_GT(Transparency(), 0.5f);
    EXPECT_LT(Transparency(), 0.7f);
    EXPECT_GT(Hue(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(Transparency(), Fireworks::kRestTransparency);
    EXPECT_FLOAT_EQ(Hue(), Fireworks::kRestHue);
    Frames(8);
    EXPECT_EQ(particles->playCount(), 2);
    EXPECT_FLOAT_EQ(fireworks->sumTimer, 0);
    EXPECT_EQ(fireworks->RoutineCount(), 0);
}

TEST_F(FireworksTest, AGrantDuringTheShowStartsAFreshBurstAtOnceAndOnlyOnEventsCount) {
    fireworks->PlayFireWorks(1);
    Frames(3);
    Booster::onBoostStructureEvent.Invoke(2, true, 4);
    EXPECT_EQ(particles->playCount(), 2);
    EXPECT_FLOAT_EQ(fireworks->sumTimer, 4 - 2);  // the first burst had used up the owed second
    Booster::onBoostStructureEvent.Invoke(2, false, 0);
    fireworks->gameObject()->SetActive(false);
    Booster::onBoostStructureEvent.Invoke(2, true, 10);
    EXPECT_EQ(particles->playCount(), 2);
    EXPECT_FLOAT_EQ(fireworks->sumTimer, 2);
}

TEST_F(FireworksTest, TheSkinViewFreezesTheParticlesAndHoldsTheShow) {
    fireworks->PlayFireWorks(1);  // one 2 s burst
    Frames(2);
    SkinsPanel::SetSkinsSelecting(true);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 0);
    Frames(40);
    EXPECT_FLOAT_EQ(Transparency(), 0.5f);
    EXPECT_FLOAT_EQ(particles->time(), 0.5f);
    SkinsPanel::SetSkinsSelecting(false);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 1);
    Frames(5);
    EXPECT_FLOAT_EQ(Transparency(), 0.7f);
}

namespace {

// Sound plays of one 1 s particle burst at 20 frames a second.
int SoundPlays(int perXparticle, bool freeze = false) {
    engine::Engine engine;
    GameObject* go = GameObject::Create("Burst");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->duration = 1.0f;
    auto* sound = go->AddComponent<FireworksParticleSoundSystem>();
    sound->perXparticle = perXparticle;
    int plays = 0;
    sound->thisSFX.play = [&] { ++plays; };
    for (int i = 0; i < 5; ++i) engine.Tick(0.05f);  // not playing yet: silence
    EXPECT_EQ(plays, 0);
    particles->Play();
    if (freeze) particles->simulationSpeed = 0;
    for (int i = 0; i < 40; ++i) engine.Tick(0.05f);
    engine::ProcessRegistry::ResetAll();
    return plays;
}

}  // namespace

TEST(FireworksParticleSoundSystem, PlaysOnFramesWithNewParticlesEveryPerXthTime) {
    const int everyFrame = SoundPlays(1);
    EXPECT_GE(everyFrame, 5);  // particles are born through the first half of the burst
    EXPECT_LE(everyFrame, 11);
    EXPECT_EQ(SoundPlays(3), (everyFrame + 2) / 3);
    EXPECT_EQ(SoundPlays(1, true), 0);  // frozen particles are not born
}

TEST(FireworksParticleSoundSystem, WithoutAParticleSystemItSaysSoAndStaysSilent) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* sound = GameObject::Create("Fireworks")->AddComponent<FireworksParticleSoundSystem>();
    int plays = 0;
    sound->thisSFX.play = [&] { ++plays; };
    engine.Tick(0.05f);
    EXPECT_TRUE(log.AnyContains("Missing ParticleSystem!"));
    EXPECT_EQ(plays, 0);
    engine::ProcessRegistry::ResetAll();
}
