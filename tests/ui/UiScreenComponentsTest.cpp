// The interface components that work between the screen and the park: touch bursts,
// labels that follow park objects, and taps passing through a card's parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessRegistry.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "ui/CanvasUIFollowObject.h"
#include "ui/ClearAllChildRaycast.h"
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

namespace {

// A label on a screen canvas laid out at 640 x 360 units, half the screen's pixels.
struct FollowLabel : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>()->referenceResolution = {640, 360};
        canvasRect = canvasGo->AddComponent<engine::RectTransform>();
        GameObject* labelGo = GameObject::Create("Label", &canvasGo->transform());
        label = labelGo->AddComponent<engine::RectTransform>();
        ride = &GameObject::Create("Ride")->transform();
        engine.BeginBuild();
        follow = labelGo->AddComponent<CanvasUIFollowObject>();
        follow->targetUI = label;
        engine.EndBuild();
    }
    engine::RectTransform* canvasRect = nullptr;
    engine::RectTransform* label = nullptr;
    engine::Transform* ride = nullptr;
    CanvasUIFollowObject* follow = nullptr;
};

}  // namespace

TEST_F(FollowLabel, SitsOverTheObjectInCanvasUnits) {
    // Ten ahead, at the top edge and three quarters across: viewport (0.75, 1).
    ride->SetPosition({10.0f * 16 / 9 * 0.5f, 10, 10});
    follow->SetTarget(ride, canvasRect);  // placed at once
    EXPECT_NEAR(label->anchoredPosition.x, 0.75f * 640 - 320, 0.05f);
    EXPECT_NEAR(label->anchoredPosition.y, 360 - 180, 0.05f);
    // Each frame it follows; yPos moves the origin up the canvas.
    follow->yPos = 0.0f;
    ride->SetPosition({0, 0, 10});
    Frame();
    EXPECT_NEAR(label->anchoredPosition.x, 0.0f, 0.05f);
    EXPECT_NEAR(label->anchoredPosition.y, 180.0f, 0.05f);
}

TEST_F(FollowLabel, LogsAMissingReference) {
    struct Case {
        bool canvas, object, ui;
        const char* line;
    } cases[] = {
        {false, true, true, "Error: targetCanvas == null"},
        {true, false, true, "Error: objectToFollow == null"},
        {true, true, false, "Error: targetUI == null"},
    };
    for (const Case& c : cases) {
        follow->targetCanvas = c.canvas ? canvasRect : nullptr;
        follow->objectToFollow = c.object ? ride : nullptr;
        follow->targetUI = c.ui ? label : nullptr;
        label->anchoredPosition = {-1, -1};
        engine::LogCapture log;
        Frame();
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(label->anchoredPosition, glm::vec2(-1, -1));
    }
}

TEST_F(ScreenFixture, ClearAllChildRaycastLeavesItsOwnObjectAlone) {
    GameObject* card = GameObject::Create("Card");
    auto* cardImage = card->AddComponent<engine::Image>();
    auto* cardText = card->AddComponent<engine::Text>();
    GameObject* icon = GameObject::Create("Icon", &card->transform());
    auto* iconImage = icon->AddComponent<engine::Image>();
    GameObject* hidden = GameObject::Create("Badge", &icon->transform());
    auto* hiddenText = hidden->AddComponent<engine::Text>();
    hidden->SetActive(false);
    engine.BeginBuild();
    card->AddComponent<ClearAllChildRaycast>();
    engine.EndBuild();
    EXPECT_TRUE(iconImage->raycastTarget);  // waits for its first frame
    Frame();
    EXPECT_TRUE(cardImage->raycastTarget);
    EXPECT_TRUE(cardText->raycastTarget);
    EXPECT_FALSE(iconImage->raycastTarget);
    EXPECT_FALSE(hiddenText->raycastTarget);
}
