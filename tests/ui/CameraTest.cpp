/*
 * Drives the park camera with queued mouse, scroll, touch and focus input and checks where it ends
 * up. The fixture puts the camera and its control components on one object that follows a target
 * transform. Drag, zoom and pinch tests queue input and then tick the engine, while focus tests
 * call the components or raise the tap event directly. Turning is read back as yaw, zoom as the
 * field of view, and focus as the offset between the camera and its target.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/ProcessRegistry.h"
#include "engine/SphereCollider.h"
#include "park/CenterPointFocus.h"
#include "park/Tap.h"
#include "ui/CameraFocus.h"
#include "ui/CameraKeyboardRotate.h"
#include "ui/CameraMouseZoom.h"
#include "ui/CameraTouch.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

using engine::GameObject;

namespace {

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* targetObject = GameObject::Create("Target");
        target = &targetObject->transform();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 20, -30});
        // Components added until EndBuild wake together, so the rig already has its target and its
        // sibling components when it starts.
        engine.BeginBuild();
        cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView = 25;
        rig = go->AddComponent<Camera_PitchZoom_DragRotate>();
        rig->target = target;
        touch = go->AddComponent<CameraTouch>();
        go->AddComponent<CameraKeyboardRotate>();
        zoom = go->AddComponent<CameraMouseZoom>();
        focus = go->AddComponent<CameraFocus>();
        engine.EndBuild();
        engine.input().QueueMouseMove({mouseX, 300});  // the pointer starts where the drags start
        // This tick takes in the starting pointer position, so the first Drag is measured from x =
        // 400 and not from wherever the pointer was before.
        engine.Tick(1.0f / 60);
    }
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }

    // One frame with the mouse moved by dx pixels while the park is touched.
    void Drag(float dx) {
        // The queue takes absolute positions, so the sum is kept across calls: ten drags of 5 end
        // at 450, and five of 200 then go on to 1450.
        mouseX += dx;
        engine.input().QueueMouseMove({mouseX, 300});
        engine.Tick(1.0f / 60);
    }
    float Yaw() const { return cam->transform()->eulerAngles().y; }

    engine::Engine engine;
    engine::Transform* target = nullptr;
    engine::Camera* cam = nullptr;
    Camera_PitchZoom_DragRotate* rig = nullptr;
    CameraTouch* touch = nullptr;
    CameraMouseZoom* zoom = nullptr;
    CameraFocus* focus = nullptr;
    float mouseX = 400;
};

}  // namespace

TEST_F(CameraRig, OnlyAFastDragLeavesInertia) {
    rig->IsTouching(true);
    for (int i = 0; i < 10; ++i) Drag(5);  // slow
    rig->IsTouching(false);
    // Read before the next tick, so a later change in yaw can only come from turning after the
    // release.
    float afterSlow = Yaw();
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    EXPECT_NEAR(Yaw(), afterSlow, 1e-3f);  // stops with the finger
    EXPECT_EQ(touch->rotateDir, 0);

    rig->IsTouching(true);
    for (int i = 0; i < 5; ++i) Drag(200);  // fast
    rig->IsTouching(false);
    float afterFast = Yaw();
    EXPECT_EQ(touch->rotateDir, 2);
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    float turned = Yaw() - afterFast;
    EXPECT_GT(turned, 0.1f);  // still turning the same way
    // The cap of 600 frames, ten seconds, makes a turn that never ends fail the check below
    // instead of hanging the test.
    for (int i = 0; i < 600 && touch->rotateDir != 0; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(touch->rotateDir, 0);  // and it slows down to a stop
    float stopped = Yaw();
    engine.Tick(1.0f / 60);
    EXPECT_NEAR(Yaw(), stopped, 1e-4f);
}

TEST_F(CameraRig, ZoomStaysInsideTheFocusPointsLimits) {
    zoom->minZoom = 20;
    zoom->maxZoom = 30;
    // One hundred notches are far more than the way from 25 down to 20 needs, so the result shows
    // the clamp and not the step size.
    for (int i = 0; i < 100; ++i) {
        engine.input().QueueScroll({0, 1});
        engine.Tick(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView, 20);
    for (int i = 0; i < 100; ++i) {
        engine.input().QueueScroll({0, -1});
        engine.Tick(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30);
    // Pinching apart zooms in, within the touch limits.
    touch->minZoom = 15;
    // The touch limits differ from the mouse limits of 20 and 30, so ending at 15 proves that the
    // pinch uses its own.
    touch->maxZoom = 28;
    engine.input().QueueTouch(0, engine::TouchPhase::Began, {300, 300});
    engine.input().QueueTouch(1, engine::TouchPhase::Began, {500, 300});
    rig->IsTouching(true);
    // The fingers get a frame of their own at 200 pixels apart, which gives the pinch a distance
    // to compare with.
    engine.Tick(1.0f / 60);
    for (int i = 0; i < 40; ++i) {
        // Each step widens the gap by 20 pixels, from 200 at i = 0 to 980 at i = 39.
        engine.input().QueueTouch(0, engine::TouchPhase::Moved, {300.0f - 10 * i, 300});
        engine.input().QueueTouch(1, engine::TouchPhase::Moved, {500.0f + 10 * i, 300});
        engine.Tick(1.0f / 60);
        ASSERT_GE(cam->fieldOfView, 15);
        // The bound is 30 and not the touch maximum of 28, because the view still stands at 30
        // from the scrolling when the pinch begins.
        ASSERT_LE(cam->fieldOfView, 30);
    }
    EXPECT_FLOAT_EQ(cam->fieldOfView, 15);
}

TEST_F(CameraRig, ASecondFocusDuringAGlideIsIgnored) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetPosition({50, 0, 0});
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({-50, 0, 0});
    focus->Focus(a, false, false);
    EXPECT_TRUE(focus->isLerpProcess);
    focus->Focus(b, false, false);  // ignored
    // 150 frames are 2.5 seconds, enough for the glide to finish.
    for (int i = 0; i < 150; ++i) engine.Tick(1.0f / 60);
    EXPECT_FALSE(focus->isLerpProcess);
    EXPECT_EQ(rig->target.get(), &a->transform());
    EXPECT_EQ(cam->transform()->parent(), nullptr);  // the pivot let go
    // The offset is the one the camera was built with, so next to A at x = 50 it should stand near
    // (50, 20, -30).
    glm::vec3 offset = cam->transform()->position() - a->transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(offset, glm::vec3(0, 20, -30), 0.05f)));
}

// The default point of a newer island, and a tap on its focus point later: the camera
// goes there and keeps its offset, though the focus event names the point first.
TEST_F(CameraRig, TheDefaultPointAndAFocusTapMoveTheCameraThere) {
    GameObject* far = GameObject::Create("FarIsland");
    far->transform().SetPosition({168, 0, 10});
    auto* farPoint = far->AddComponent<CenterPointFocus>();
    farPoint->maxZoom = 42;
    farPoint->SetDefaultCenterPoint();
    // No tick has run since the call: the default point moves the camera at once, without a glide,
    // to about (168, 20, -20).
    EXPECT_EQ(rig->target.get(), &far->transform());
    glm::vec3 offset = cam->transform()->position() - far->transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(offset, glm::vec3(0, 20, -30), 0.05f)));
    EXPECT_EQ(cam->fieldOfView, 42);

    // Back to the first island's point by a tap: a glide there.
    GameObject* home = GameObject::Create("HomeIsland");
    auto* homePoint = home->AddComponent<CenterPointFocus>();
    homePoint->maxZoom = 42;
    homePoint->SetIsUnlock(true);
    // The tap event carries only a game object, so the focus component is given the point that
    // belongs to it beforehand.
    focus->AddCenterPoint(homePoint);
    Tap::onCenterPointTap.Invoke(home);
    EXPECT_TRUE(focus->isLerpProcess);
    for (int i = 0; i < 150; ++i) engine.Tick(1.0f / 60);
    offset = cam->transform()->position() - home->transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(offset, glm::vec3(0, 20, -30), 0.05f)));
}

TEST_F(CameraRig, FocusPointsOfLockedIslandsCannotBeTapped) {
    GameObject* point = GameObject::Create("FocusPoint");
    point->transform().SetPosition({0, 0, 10});
    auto* collider = point->AddComponent<engine::SphereCollider>();
    collider->radius = 2;
    point->SetTag("CenterPoint");
    auto* cp = point->AddComponent<CenterPointFocus>();
    cp->m_collider = collider;
    // The ray runs along z from -10 and meets the sphere around z = 10 with radius 2 after 18
    // units, well inside the range of 500. Only the lock can therefore make it miss.
    engine::Ray ray{{0, 0, -10}, {0, 0, 1}};
    cp->SetIsUnlock(false);
    EXPECT_TRUE(engine::Physics::RaycastAll(ray, 500).empty());
    cp->SetIsUnlock(true);
    EXPECT_EQ(engine::Physics::RaycastAll(ray, 500).size(), 1u);
}
