// Touch bursts where the player's finger or mouse lifts.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessRegistry.h"
#include "ui/TouchEffect.h"

using engine::GameObject;
using engine::TouchPhase;

namespace {

// A main camera at the origin looking along +z, on the default 1280 x 720 screen.
struct ScreenFixture : ::testing::Test {
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        camera->fieldOfView = 90.0f;
    }
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }
    void Frame() { engine.Tick(1.0f / 60); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
};

struct TouchBursts : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        engine.BeginBuild();
        effect = GameObject::Create("TouchEffect")->AddComponent<TouchEffect>();
        effect->initialAmount = 2;
        effect->touchParticle = engine::Prefab("Burst", [](engine::Transform* parent) {
            GameObject* go = GameObject::Create("Burst", parent);
            go->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
            return go;
        });
        engine.EndBuild();
        Frame();
    }
    int Plays() const {
        int n = 0;
        for (auto* p : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
            n += p->playCount();
        return n;
    }
    void Touch(int finger, TouchPhase phase, glm::vec2 at) { engine.input().QueueTouch(finger, phase, at); }

    TouchEffect* effect = nullptr;
    const glm::vec2 centre{640, 360};
};

}  // namespace

TEST_F(TouchBursts, ATapPlaysWhereItEnds) {
    EXPECT_EQ(effect->poolSize(), 2);
    Touch(0, TouchPhase::Began, centre);
    Frame();
    EXPECT_TRUE(TouchEffect::isTouching);
    EXPECT_EQ(Plays(), 0);
    Touch(0, TouchPhase::Moved, centre + glm::vec2(5, 0));  // a small wobble is still a tap
    Frame();
    Touch(0, TouchPhase::Ended, centre);
    Frame();
    ASSERT_EQ(Plays(), 1);
    // Along the ray through the touch: the screen's middle is straight ahead.
    engine::ParticleSystem* played = nullptr;
    for (auto* p : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        if (p->isPlaying()) played = p;
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(played->transform()->position(), glm::vec3(0, 0, 10), 1e-4f)));
    Frame();
    EXPECT_FALSE(TouchEffect::isTouching);

    // A left click counts as a touch; the mouse needs no finger.
    engine.input().QueueMouseButton(0, true, centre);
    Frame();
    EXPECT_TRUE(TouchEffect::isTouching);
    engine.input().QueueMouseButton(0, false, centre);
    Frame();
    EXPECT_EQ(Plays(), 2);
    engine.input().QueueMouseButton(0, true, centre);
    engine.input().QueueMouseButton(0, false, centre);  // pressed and let go within one frame
    Frame();
    EXPECT_EQ(Plays(), 3);
}

TEST_F(TouchBursts, ADragPlaysNothingNorDoesATapRightAfterIt) {
    struct Pointer {
        const char* name;
        std::function<void(TouchBursts&, glm::vec2)> press, move, release;
    } pointers[] = {
        {"finger", [](TouchBursts& t, glm::vec2 p) { t.Touch(0, TouchPhase::Began, p); },
         [](TouchBursts& t, glm::vec2 p) { t.Touch(0, TouchPhase::Moved, p); },
         [](TouchBursts& t, glm::vec2 p) { t.Touch(0, TouchPhase::Ended, p); }},
        {"mouse", [](TouchBursts& t, glm::vec2 p) { t.engine.input().QueueMouseButton(0, true, p); },
         [](TouchBursts& t, glm::vec2 p) { t.engine.input().QueueMouseMove(p); },
         [](TouchBursts& t, glm::vec2 p) { t.engine.input().QueueMouseButton(0, false, p); }},
    };
    for (const Pointer& pointer : pointers) {
        SCOPED_TRACE(pointer.name);
        const int before = Plays();
        pointer.press(*this, centre);
        Frame();
        pointer.move(*this, centre + glm::vec2(40, 0));
        Frame();
        EXPECT_TRUE(TouchEffect::isDragging);
        pointer.move(*this, centre);  // back where it started: still a drag
        Frame();
        pointer.release(*this, centre);
        Frame();
        EXPECT_TRUE(TouchEffect::isDragging);  // through the release frame
        EXPECT_EQ(Plays(), before);
        // A quick tap in the very next frame is held back too; the one after plays.
        pointer.press(*this, centre);
        pointer.release(*this, centre);
        Frame();
        EXPECT_FALSE(TouchEffect::isDragging);
        EXPECT_EQ(Plays(), before);
        pointer.press(*this, centre);
        pointer.release(*this, centre);
        Frame();
        EXPECT_EQ(Plays(), before + 1);
    }
}

TEST_F(TouchBursts, ThePoolGrowsForMoreTapsThanItHolds) {
    for (int finger = 0; finger < 3; ++finger)
        Touch(finger, TouchPhase::Began, centre + glm::vec2(finger * 100, 0));
    Frame();
    for (int finger = 0; finger < 3; ++finger)
        Touch(finger, TouchPhase::Ended, centre + glm::vec2(finger * 100, 0));
    Frame();
    EXPECT_EQ(effect->poolSize(), 3);
    EXPECT_EQ(Plays(), 3);
    // Every slot is free again the next frame: a tap reuses one, still playing or not.
    Touch(0, TouchPhase::Began, centre);
    Touch(0, TouchPhase::Ended, centre);
    Frame();
    EXPECT_EQ(effect->poolSize(), 3);
    EXPECT_EQ(Plays(), 4);
}
