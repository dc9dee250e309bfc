#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TransformAnimation.h"

using namespace engine;

TEST(AnimationCurve, HermitePiecesAndClamping) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(5), 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // starts slow
    // A hop: up and back down over one second.
    AnimationCurve hop({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(hop.Evaluate(0.5f), 1);
    EXPECT_NEAR(hop.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(std::nanf("")), 7);  // one key, no time
}

// Curves with the same keys share one block of them: changing one must leave the others.
TEST(AnimationCurve, ChangingACurveLeavesItsCopiesAndTwinsAlone) {
    const std::vector<Keyframe> keys{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    AnimationCurve original(keys), twin(keys);
    AnimationCurve copy = original;
    copy.AddKey({0.75f, 2, 0, 0});
    EXPECT_EQ(copy.length(), 4);
    EXPECT_FLOAT_EQ(copy.Evaluate(0.75f), 2);
    for (const AnimationCurve* c : {&original, &twin}) {
        EXPECT_EQ(c->length(), 3);
        EXPECT_NEAR(c->Evaluate(0.75f), 0.5f, 1e-6f);
    }
    // A long curve (found by binary search) agrees with its keys and between them.
    AnimationCurve ramp;
    for (int i = 0; i <= 20; ++i) ramp.AddKey({static_cast<float>(i), static_cast<float>(2 * i), 2, 2});
    for (float t : {0.0f, 0.5f, 7.25f, 19.9f, 20.0f}) EXPECT_NEAR(ramp.Evaluate(t), 2 * t, 1e-4f) << t;
}

TEST(Animator, NormalisedTimeFollowsSpeedAndClipLength) {
    Engine engine;
    auto* anim = GameObject::Create("ride")->AddComponent<Animator>();
    anim->clips = {{"spin", 4.0f}};
    anim->Play("spin", 0, 0.25f);
    anim->speed = 2.0f;
    engine.Tick(0.0f);  // Start
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "spin");
    EXPECT_NEAR(info.normalizedTime, 0.25f + 2.0f * 1.0f / 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 4.0f);
    anim->SetTrigger("Play");
    EXPECT_TRUE(anim->ConsumeTrigger("Play"));
    EXPECT_FALSE(anim->IsTriggerSet("Play"));
    anim->SetInteger("key", 1);
    EXPECT_EQ(anim->GetInteger("key"), 1);
}

// A camera move as the tutorial plays it: a trigger moves the graph on, the pose follows the
// clip's keys and holds the last one once a clip that does not loop has played.
TEST(Animator, TriggersMoveTheGraphAndATransformFollowsItsClip) {
    Engine engine;
    GameObject* holder = GameObject::Create("holder");
    auto* anim = holder->AddComponent<Animator>();
    anim->clips = {{"still", 1.0f, false}, {"turn", 2.0f, false}};
    anim->transitions = {{"still", "PlayNext", "turn"}, {"turn", "PlayNext", "still"}};
    auto* pose = holder->AddComponent<TransformAnimation>();
    pose->clips = {{"still", {{0, {0, 0, 0}, {0, 0, 0}}}},
                   {"turn", {{0, {0, 0, 0}, {0, 0, 0}}, {1, {10, 0, 0}, {0, 90, 0}}}}};
    engine.Tick(0.0f);
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "still");
    EXPECT_NEAR(holder->transform().localPosition().x, 0.0f, 1e-5f);

    anim->SetTrigger("PlayNext");
    engine.Tick(1.0f);  // half of the two-second turn
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "turn");
    EXPECT_FALSE(anim->IsTriggerSet("PlayNext"));
    EXPECT_NEAR(holder->transform().localPosition().x, 5.0f, 1e-4f);  // eased: half way at half time
    for (int i = 0; i < 30; ++i) engine.Tick(0.1f);
    EXPECT_NEAR(holder->transform().localPosition().x, 10.0f, 1e-4f);  // held at the end
    EXPECT_NEAR(holder->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // A trigger with no arrow from the playing state leaves it where it is (and set).
    anim->transitions.clear();
    anim->SetTrigger("PlayNext");
    engine.Tick(0.1f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "turn");
    EXPECT_TRUE(anim->IsTriggerSet("PlayNext"));
}
