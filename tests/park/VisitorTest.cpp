// A visitor on its own: speed, walking and switching segments, re-projection, the hop
// and its shadow, the queue-slot check, the skin view and the emoji flags.

#include <gtest/gtest.h>

#include <memory>

#include "data/StructuresData.h"
#include "data/VisitorsData.h"
#include "engine/BezierPath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "park/Boat.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/Visitor.h"
#include "rewards/SkinsPanel.h"
#include "scenes/ParkTemplates.h"

namespace {

class VisitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        kind.speed = 1.0f;
        visitor = ParkTemplates::Visitors(nullptr)[0].Instantiate()->GetComponent<Visitor>();
        visitor->visitorsData = &kind;
        visitor->Initialize();
    }
    void TearDown() override {
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
    }

    PathLogic* Segment(const char* name, glm::vec3 a, glm::vec3 b) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::PathCreator>()->SetBezierPath(engine::BezierPath::Straight(a, b));
        return go->AddComponent<PathLogic>();
    }

    // Walks for `seconds` in steps of 0.1 s with animation on.
    void Walk(float seconds) {
        Visitor::Frame f{0.1f, false, true, 0.0f};
        for (int i = 0; i < static_cast<int>(seconds / f.deltaTime + 0.5f); ++i) {
            visitor->UpdateShadow();
            visitor->EntityUpdate(f);
        }
    }

    engine::Engine engine;
    VisitorsData kind;
    Visitor* visitor = nullptr;
};

TEST_F(VisitorTest, TheBoosterMultipliesThePierTapAddsAndAHoldStopsBoth) {
    struct Case {
        const char* name;
        float own;  // the kind's speed; 0 takes the tuning value
        float booster;
        float tap;
        bool held;
        bool skinView;
        float speed;
    };
    const Case cases[] = {
        {"own speed", 1.5f, 0, 0, false, false, 1.5f},
        {"tuning speed for visitors without one", 0.0f, 0, 0, false, false, 2.0f},
        {"booster factor 2 doubles it", 1.5f, 2, 0, false, false, 3.0f},
        {"a pier tap of 3 adds 3", 1.5f, 0, 3, false, false, 4.5f},
        {"both: 2 x base + 3", 1.5f, 2, 3, false, false, 6.0f},
        {"a queue hold stops a boosted visitor", 1.5f, 2, 3, true, false, 0.0f},
        {"the skin view stops everyone", 1.5f, 2, 3, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kind.speed = c.own;
        visitor->OnBoosterBoostEvent(c.booster, c.booster > 0, 0);
        visitor->OnPiersTap(c.tap);
        visitor->IsDelayQueuing = c.held;
        EXPECT_FLOAT_EQ(visitor->Speed(Visitor::Frame{0.1f, c.skinView, true, 2.0f}), c.speed);
    }
}

TEST_F(VisitorTest, WalksOntoTheNextSegmentAndStopsVisibleAtADeadEnd) {
    PathLogic* a = Segment("A", {0, 0, 0}, {0, 0, 2});
    PathLogic* b = Segment("B", {0, 0, 2}, {2, 0, 2});
    a->nextPath = b;
    visitor->SetActive(true, a, nullptr);
    visitor->SetUsingStructure(false, nullptr);
    Walk(1.0f);
    EXPECT_EQ(visitor->m_PathLogic(), a);
    EXPECT_NEAR(visitor->transform()->position().z, 1.0f, 1e-3f);
    Walk(1.5f);  // past A's end
    EXPECT_EQ(visitor->m_PathLogic(), b);
    EXPECT_EQ(visitor->previousPathLogic, a);
    EXPECT_NEAR(visitor->transform()->position().x, 0.4f, 0.11f);
    Walk(2.0f);  // B leads nowhere
    EXPECT_FALSE(visitor->isActive);
    EXPECT_EQ(visitor->m_PathLogic(), nullptr);
    EXPECT_TRUE(visitor->model->gameObject()->activeSelf());
    glm::vec3 stopped = visitor->transform()->position();
    Walk(1.0f);  // and is no longer moved by the system (it checks isActive)
    EXPECT_EQ(visitor->transform()->position(), stopped);
}

TEST_F(VisitorTest, ALoopThatLeadsToItselfIsWalkedRoundAgain) {
    // A closed square whose successor is itself: at its end the closest point is where the
    // visitor already stands, so re-projecting would keep it at the end for good.
    engine::GameObject* go = engine::GameObject::Create("Loop");
    auto* creator = go->AddComponent<engine::PathCreator>();
    creator->SetBezierPath(
        engine::BezierPath::RoundedPolyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, 0.5f, true));
    auto* loop = go->AddComponent<PathLogic>();
    loop->nextPath = loop;
    const float length = creator->length();
    visitor->SetActive(true, loop, nullptr);
    visitor->SetUsingStructure(false, nullptr);
    visitor->distanceTravelled = 0;
    Walk(length + 2.0f);  // round once and two more units
    EXPECT_EQ(visitor->m_PathLogic(), loop);
    EXPECT_NEAR(visitor->distanceTravelled, 2.0f, 0.15f);
    const glm::vec3 at = creator->path().GetPointAtDistance(2.0f, engine::EndOfPathInstruction::Stop);
    EXPECT_NEAR(glm::distance(visitor->transform()->position(), at), 0.0f, 0.15f);
}

TEST_F(VisitorTest, ReprojectionTakesTheClosestPointUnlessTheSegmentStartsAtZero) {
    PathLogic* a = Segment("A", {0, 0, 0}, {0, 0, 2});
    // B runs back towards A's end: its closest point to the visitor is its far end.
    PathLogic* b = Segment("B", {0, 0, 6}, {0, 0, 2.5f});
    a->nextPath = b;
    for (bool zero : {false, true}) {
        SCOPED_TRACE(zero ? "setZeroDistance" : "closest point");
        b->setZeroDistance = zero;
        visitor->ClearPathLogic();
        visitor->SetActive(true, a, nullptr);
        visitor->SetUsingStructure(false, nullptr);
        visitor->distanceTravelled = 2.05f;
        visitor->SwitchPathLogic();
        EXPECT_EQ(visitor->m_PathLogic(), b);
        EXPECT_NEAR(visitor->distanceTravelled, zero ? 0.0f : 3.5f, 1e-3f);
    }
    // An edited curve re-projects the visitors on it.
    b->setZeroDistance = false;
    b->thisPath()->SetBezierPath(engine::BezierPath::Straight({0, 0, 1}, {0, 0, 9}));
    EXPECT_NEAR(visitor->distanceTravelled, 5.0f, 1e-3f);  // where it stands, at z 6
}

TEST_F(VisitorTest, TheHopRunsOnTheCurvesTwiceAsFastWhileBoostedAndTheShadowShrinks) {
    Visitor::Frame f{0.05f, false, true, 0.0f};
    visitor->animationTime = 0;
    visitor->EntityUpdate(f);
    EXPECT_FLOAT_EQ(visitor->animationTime, 0.05f);
    visitor->OnBoosterBoostEvent(2.0f, true, 0);
    visitor->EntityUpdate(f);
    EXPECT_FLOAT_EQ(visitor->animationTime, 0.15f);
    // Half way through a hop the body is at its highest, stretched, and the shadow smallest.
    visitor->animationTime = ParkTemplates::kHopDuration * 0.5f;
    visitor->UpdateAnimation(f);
    visitor->UpdateShadow();
    const float top = visitor->model->localPosition().y;
    EXPECT_NEAR(top, ParkTemplates::kModelStartY + 0.3f, 1e-4f);
    EXPECT_GT(visitor->model->localScale().y, 1.0f);
    EXPECT_NEAR(visitor->shadow->localScale().x, 1.5f - 0.3f / 2.0f, 1e-4f);
    // The phase wraps within one hop.
    visitor->animationTime = ParkTemplates::kHopDuration - 0.01f;
    visitor->UpdateAnimation(f);
    EXPECT_LT(visitor->animationTime, ParkTemplates::kHopDuration);
    // No hop while paused, or with the animation switched off.
    visitor->isPauseAnimation = true;
    float phase = visitor->animationTime;
    visitor->UpdateAnimation(f);
    visitor->isPauseAnimation = false;
    visitor->UpdateAnimation(Visitor::Frame{0.05f, false, false, 0.0f});
    EXPECT_FLOAT_EQ(visitor->animationTime, phase);
}

TEST_F(VisitorTest, AtItsOwnPierWhileTheBoatTakesPeopleOnItStopsButKeepsHopping) {
    engine::GameObject* pierObject = engine::GameObject::Create("Pier");
    auto* pier = pierObject->AddComponent<Piers>();
    Boat* boat = ParkTemplates::Boat(false).Instantiate()->GetComponent<Boat>();
    pier->boat = boat;
    PathLogic* slot = Segment("Out0", {0, 0, 0}, {0, 0, 1});
    visitor->piers = pier;
    visitor->structures = pier;
    visitor->queuePathLogic = slot;
    visitor->previousPathLogic = slot;  // it has just walked its whole place
    for (auto state : {Boat::BoatState::getVisitor, Boat::BoatState::sendVisitor}) {
        boat->boatState = state;
        visitor->isPauseAnimation = false;
        visitor->isPauseMovement = false;
        visitor->IsQueuePathExact();
        EXPECT_TRUE(visitor->isPauseMovement);
        EXPECT_EQ(visitor->isPauseAnimation, state != Boat::BoatState::getVisitor);
    }
    // A place not yet walked lets it walk on.
    visitor->previousPathLogic = nullptr;
    visitor->IsQueuePathExact();
    EXPECT_FALSE(visitor->isPauseMovement);
    EXPECT_FALSE(visitor->isPauseAnimation);
}

TEST_F(VisitorTest, TheSkinViewHidesEveryoneAndShowsOnlyThoseThatWereShown) {
    PathLogic* a = Segment("A", {0, 0, 0}, {0, 0, 5});
    visitor->SetActive(true, a, nullptr);
    visitor->SetUsingStructure(false, nullptr);
    visitor->SetModelActive(true, 0.0f, false);
    auto* hidden = ParkTemplates::Visitors(nullptr)[1].Instantiate()->GetComponent<Visitor>();
    hidden->SetModelActive(false, 0.0f, false);
    Walk(1.0f);
    SkinsPanel::SetSkinsSelecting(true);
    EXPECT_FALSE(visitor->model->gameObject()->activeSelf());
    EXPECT_FALSE(visitor->shadow->gameObject()->activeSelf());
    glm::vec3 at = visitor->transform()->position();
    Visitor::Frame paused = Visitor::Frame::Current();
    paused.deltaTime = 0.1f;
    visitor->EntityUpdate(paused);
    EXPECT_EQ(visitor->transform()->position(), at);
    SkinsPanel::SetSkinsSelecting(false);
    EXPECT_TRUE(visitor->model->gameObject()->activeSelf());
    EXPECT_FALSE(hidden->model->gameObject()->activeSelf());
    EXPECT_NEAR(visitor->distanceTravelled, 1.0f, 1e-3f);  // back at its place
}

TEST_F(VisitorTest, LeavingThePark_OnlyACarriedSpecialEmojiRaisesItsEvent) {
    int video = 0, heart = 0;
    auto v = Visitor::onRewardedVideoEmojiDisappear.Subscribe([&] { ++video; });
    auto h = Visitor::onHeartEmojiDisappear.Subscribe([&] { ++heart; });
    visitor->ResetEmojiVariable();
    EXPECT_EQ(video + heart, 0);
    visitor->AddRewardedVideo();
    visitor->ResetEmojiVariable();
    EXPECT_EQ(video, 1);
    visitor->AddHeart();
    visitor->ResetEmojiVariable();
    EXPECT_EQ(heart, 1);
    EXPECT_FALSE(visitor->isHeartEmojiShow || visitor->isRewardedVideoEmojiShow);
}

}  // namespace

// The entity system's step keeps what the body, shadow and segment handles resolved to.
// It must follow a handle pointed elsewhere and never reach an object once it is destroyed
// (under the address sanitizer a stale pointer is a use-after-free report).
TEST_F(VisitorTest, TheSystemStepFollowsItsHandlesAndNeverTouchesADestroyedPart) {
    PathLogic* a = Segment("A", {0, 0, 0}, {0, 0, 100});
    PathLogic* b = Segment("B", {50, 0, 0}, {50, 0, 100});
    visitor->SetActive(true, a, nullptr);
    visitor->SetUsingStructure(false, nullptr);
    const Visitor::Frame f{0.1f, false, true, 0.0f};
    visitor->animationTime = 0.1f;  // off the ground, so the hop and shadow both write
    visitor->SystemStep(f);

    // Another segment: the next step walks it.
    visitor->pathLogic = b;
    visitor->SystemStep(f);
    EXPECT_NEAR(visitor->transform()->position().x, 50.0f, 1e-4f);

    // Another body: the next step hops it and leaves the old one alone.
    engine::Transform* oldBody = visitor->model.get();
    const glm::vec3 oldScale = oldBody->localScale();
    engine::GameObject* spare = engine::GameObject::Create("Spare", visitor->transform());
    visitor->model = &spare->transform();
    visitor->SystemStep(f);
    EXPECT_EQ(oldBody->localScale(), oldScale);
    EXPECT_NE(spare->transform().localScale(), glm::vec3(1.0f));

    // The body and shadow destroyed: the step goes on walking without them.
    engine.DestroyNow(spare);
    engine.DestroyNow(visitor->shadow->gameObject());
    const float before = visitor->distanceTravelled;
    visitor->SystemStep(f);
    EXPECT_GT(visitor->distanceTravelled, before);

    // The segment destroyed: the visitor stays where it is.
    const glm::vec3 at = visitor->transform()->position();
    engine.DestroyNow(b->gameObject());
    visitor->SystemStep(f);
    EXPECT_EQ(visitor->transform()->position(), at);
}
