// Taps: the ray picks by tag priority, every finger lifted in a frame is a tap, nothing
// is picked while the skin view is open, and boost taps reach only an unlocked structure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SphereCollider.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/TapDetect.h"
#include "rewards/SkinsPanel.h"
#include "tests/park/ParkFixture.h"

namespace {

// What each tap event reported, as "event:object".
struct TapLog {
    std::vector<std::string> seen;
    std::vector<engine::Subscription> subs;
    TapLog() {
        const std::pair<Tap::OnTap*, const char*> events[] = {{&Tap::onPurchaseTap, "purchase"},
                                                              {&Tap::onFloatingChestBoxTap, "chest"},
                                                              {&Tap::onEmojiTap, "emoji"},
                                                              {&Tap::onBoostTap, "boost"},
                                                              {&Tap::onCenterPointTap, "center"}};
        for (auto [event, name] : events) {
            std::string label = name;
            subs.push_back(event->Subscribe([this, label](engine::GameObject* go) {
                seen.push_back(label + ":" + (go ? go->name() : "?"));
            }));
        }
    }
};

class TapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetScreenSize(800, 600);
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().SetPosition({0, 0, -20});
        cam->transform().LookAt({0, 0, 0});
        tap = engine::GameObject::Create("Tap")->AddComponent<Tap>();
    }
    void TearDown() override {
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
    }

    // A box in front of the camera, `depth` along the view; its centre projects to the
    // middle of the screen.
    engine::GameObject* Box(const std::string& name, const std::string& tag, float depth, float x = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition({x, 0, depth});
        go->AddComponent<engine::BoxCollider>()->size = glm::vec3(2.0f);
        return go;
    }
    glm::vec2 ScreenOf(engine::GameObject* go) {
        glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(go->transform().position());
        return {s.x, s.y};
    }

    engine::Engine engine;
    Tap* tap = nullptr;
};

TEST_F(TapTest, TheHighestTagOnTheRayWinsAndEqualTagsKeepTheNearest) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> hits;  // tag, depth (nearer first is smaller)
        const char* expected;
    };
    const Case cases[] = {
        {"a chest in front of a purchase sign", {{"Chest", -2}, {"Purchase", 2}}, "purchase:Purchase"},
        {"a focus point behind an emoji", {{"CenterPoint", 4}, {"Emoji", 0}}, "emoji:Emoji"},
        {"a focus point alone", {{"CenterPoint", 0}}, "center:CenterPoint"},
        {"a boost target over a focus point", {{"CenterPoint", -3}, {"Boost", 3}}, "boost:Boost"},
        {"untagged colliders are ignored", {{"Untagged", -3}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> made;
        for (auto [tag, depth] : c.hits) made.push_back(Box(tag, tag, depth));
        TapLog log;
        tap->DoRay({400, 300});
        EXPECT_EQ(log.seen,
                  c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
        for (engine::GameObject* go : made) go->SetActive(false);  // inactive colliders are never hit
    }
    // Two of the same tag: the first (nearest) stays.
    engine::GameObject* near = Box("Near", "Boost", -4);
    Box("Far", "Boost", 4);
    EXPECT_EQ(tap->Pick({400, 300}), near);
    // Nothing while the skin view is open.
    TapLog log;
    SkinsPanel::SetSkinsSelecting(true);
    tap->DoRay({400, 300});
    EXPECT_TRUE(log.seen.empty());
}

TEST_F(TapTest, EveryFingerLiftedInAFrameIsATapButADragIsNot) {
    engine::GameObject* left = Box("Left", "Emoji", 0, -5);
    engine::GameObject* right = Box("Right", "Chest", 0, 5);
    TapLog log;
    engine::Input& input = engine.input();
    input.QueueTouch(1, engine::TouchPhase::Began, ScreenOf(left));
    input.QueueTouch(2, engine::TouchPhase::Began, ScreenOf(right));
    engine.Tick(0.016f);
    input.QueueTouch(1, engine::TouchPhase::Ended, ScreenOf(left));
    input.QueueTouch(2, engine::TouchPhase::Ended, ScreenOf(right));
    engine.Tick(0.016f);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"emoji:Left", "chest:Right"}));
    // A finger that moved far is dragging: its release taps nothing.
    log.seen.clear();
    input.QueueTouch(3, engine::TouchPhase::Began, ScreenOf(left));
    engine.Tick(0.016f);
    input.QueueTouch(3, engine::TouchPhase::Moved, ScreenOf(left) + glm::vec2(60, 0));
    engine.Tick(0.016f);
    input.QueueTouch(3, engine::TouchPhase::Ended, ScreenOf(left));
    engine.Tick(0.016f);
    EXPECT_TRUE(log.seen.empty());
}

TEST_F(TapTest, ALeftClickIsATapAndAMouseDragOrAnotherButtonIsNot) {
    engine::GameObject* sign = Box("Sign", "Purchase", 0, -5);
    TapLog log;
    engine::Input& input = engine.input();
    auto press = [&](int button, glm::vec2 down, glm::vec2 up) {
        input.QueueMouseMove(down);
        input.QueueMouseButton(button, true, down);
        engine.Tick(0.016f);
        input.QueueMouseMove(up);
        engine.Tick(0.016f);
        input.QueueMouseButton(button, false, up);
        engine.Tick(0.016f);
    };
    press(0, ScreenOf(sign), ScreenOf(sign) + glm::vec2(3, 2));  // a small wobble is still a click
    EXPECT_EQ(log.seen, (std::vector<std::string>{"purchase:Sign"}));
    log.seen.clear();
    // Turning the camera with the mouse ends over the sign: not a tap.
    press(0, ScreenOf(sign) + glm::vec2(-80, 0), ScreenOf(sign));
    press(1, ScreenOf(sign), ScreenOf(sign));
    EXPECT_TRUE(log.seen.empty());
    // Press and release within one frame.
    input.QueueMouseMove(ScreenOf(sign));
    input.QueueMouseButton(0, true, ScreenOf(sign));
    input.QueueMouseButton(0, false, ScreenOf(sign));
    engine.Tick(0.016f);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"purchase:Sign"}));
}

class BoostTapTest : public isle_test::ParkFixture {};

TEST_F(BoostTapTest, ABoostTapReachesOnlyTheTappedUnlockedStructure) {
    Launch(isle_test::kRidesOnlySave);
    RunSeconds(0.5f);
    DesignData::gameData().data.tapBoostTimer = 3.0f;
    auto find = [](const char* path) {
        return engine::GameObject::Find(std::string("WorldSpawn/TestWorld/") + path)
            ->GetComponent<Structures>();
    };
    Structures* built = find("Island0/ST00");
    Structures* notBuilt = find("Island2/ST02");
    ASSERT_TRUE(built->tapBoostCollider);
    EXPECT_TRUE(built->tapBoostCollider->enabled());
    EXPECT_FALSE(notBuilt->tapBoostCollider->enabled());  // nothing to tap on a ride not built
    Tap::onBoostTap.Invoke(built->tapBoostCollider->gameObject());
    EXPECT_TRUE(built->IsTapBoosting());
    EXPECT_FALSE(notBuilt->IsTapBoosting());
    // A target tapped while its structure is locked does nothing.
    Tap::onBoostTap.Invoke(notBuilt->tapBoostCollider->gameObject());
    EXPECT_FALSE(notBuilt->IsTapBoosting());
    // A target without a structure says so.
    auto* orphan = engine::GameObject::Create("Orphan")->AddComponent<TapDetect>();
    engine::LogCapture logs;
    Tap::onBoostTap.Invoke(orphan->gameObject());
    EXPECT_TRUE(logs.Contains("structures is null"));
}

}  // namespace
