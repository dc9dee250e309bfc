/*
 * Casts rays at sphere and box colliders and compares the hits with distances, points and normals
 * worked out by hand. The fixture's helpers build a named object, place it and attach a collider,
 * and hit lists are reduced to object names so that order and membership compare together. Changes
 * to transforms, enabled flags and layers are expected to show in the very next cast, without a
 * tick. Destruction is the exception and takes effect once the engine has ticked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {

float Dist(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

// The test framework builds a new fixture for each test, so objects from one test never stand in
// the way of another's rays.
struct PhysicsScene : testing::Test {
    Engine engine;

    // pos is a world position even under a parent, while radius is local and still gets multiplied
    // by the object's scale.
    SphereCollider* Sphere(const std::string& name, glm::vec3 pos, float radius,
                           Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    // size holds full edge lengths before scaling, so a face lies half of it from the centre.
    BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    // Reads through each hit's object pointer, so call it before a tick can destroy those objects.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
};

const Ray kForward{{0, 0, 0}, {0, 0, 1}};

}  // namespace

TEST_F(PhysicsScene, SphereHitsAreExactAndFollowScale) {
    SphereCollider* s = Sphere("Ball", {0, 0, 10}, 2.0f);
    s->gameObject()->transform().SetLocalScale({1.5f, 1.0f, 0.5f});  // radius by the largest factor: 3
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, 100, hit));
    EXPECT_EQ(hit.collider, s);
    EXPECT_EQ(hit.gameObject, s->gameObject());
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
    EXPECT_LT(Dist(hit.point, {0, 0, 7}), 1e-5f);
    EXPECT_LT(Dist(hit.normal, {0, 0, -1}), 1e-5f);

    // Off centre: 10 - sqrt(3^2 - 1.8^2) = 7.6, normal from the centre to the point.
    ASSERT_TRUE(Physics::Raycast({{1.8f, 0, 0}, {0, 0, 1}}, 100, hit));
    EXPECT_NEAR(hit.distance, 7.6f, 1e-5f);
    EXPECT_LT(Dist(hit.normal, glm::vec3(1.8f, 0, -2.4f) / 3.0f), 1e-5f);
    // Just outside the scaled radius of 3.
    EXPECT_FALSE(Physics::Raycast({{3.01f, 0, 0}, {0, 0, 1}}, 100, hit));
    // An offset centre moves with the object; a direction that is not unit length is normalised.
    s->center = {0, 0, 2};  // local z scaled by 0.5: world +1
    // The centre is now at z = 11 and the radius 3, giving 8. Distance stays in world units:
    // measured in multiples of the given direction it would be 1.6.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 5}}, 100, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-5f);
}

TEST_F(PhysicsScene, BoxesTurnAndStretchWithTheirObject) {
    BoxCollider* b = Box("Crate", {0, 0, 20}, {1, 1, 1});
    Transform& t = b->gameObject()->transform();
    t.SetLocalEulerAngles({0, 45, 0});
    t.SetLocalScale({2, 1, 1});
    // Half the unstretched depth is 0.5, and the ray crosses it at 45 degrees: 0.5 / cos 45 =
    // 0.7071. The stretched pair of faces is passed earlier, at 1.414 before the centre, but a ray
    // is inside a box only once it is within all pairs, so the later crossing counts.
    const float h = std::sqrt(0.5f);

    RaycastHit hit;
    // Straight on: the diagonal ray enters the unstretched face first, at 20 - sqrt(2)/2.
    ASSERT_TRUE(Physics::Raycast(kForward, 100, hit));
    EXPECT_NEAR(hit.distance, 20.0f - h, 1e-4f);
    EXPECT_LT(Dist(hit.normal, -t.forward()), 1e-5f);
    EXPECT_LT(Dist(hit.point, {0, 0, 20.0f - h}), 1e-4f);

    // Along the box's own right axis the half extent is 2 * 0.5.
    struct Case {
        float side;  // offset along the box's up
        bool hits;
    };
    // The box is 1 high and its up axis is not stretched, so the edge lies at 0.5 and the cases
    // sit just either side of it.
    for (Case c : {Case{0.0f, true}, Case{0.49f, true}, Case{0.51f, false}, Case{-0.49f, true}}) {
        SCOPED_TRACE(c.side);
        Ray r{t.position() - 10.0f * t.right() + c.side * t.up(), t.right()};
        bool got = Physics::Raycast(r, 100, hit);
        ASSERT_EQ(got, c.hits);
        if (got) {
            // The ray starts 10 behind the centre and the stretched half extent is 1.
            EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
            EXPECT_LT(Dist(hit.normal, -t.right()), 1e-5f);
        }
    }

    // A parent's scale and rotation count too.
    GameObject* parent = GameObject::Create("Holder");
    parent->transform().SetLocalScale(glm::vec3(3.0f));
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    BoxCollider* inner = Box("Inner", {0, 50, 0}, {1, 2, 1}, &parent->transform());
    inner->center = {0, 0.5f, 0};  // world centre (0, 51.5, 0), half height 3
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 1, 0}}, 100, hit));
    EXPECT_EQ(hit.collider, inner);
    // The parent's scale of 3 turns the centre offset into 1.5 and the half height into 3: 50 +
    // 1.5 - 3 = 48.5.
    EXPECT_NEAR(hit.distance, 48.5f, 1e-3f);
    EXPECT_LT(Dist(hit.normal, {0, -1, 0}), 1e-5f);
}

TEST_F(PhysicsScene, RaycastAllSortsNearestFirstAndHonoursMaxDistance) {
    // Created out of depth order, so creation order cannot pass for sorting. "Aside" is 5 off the
    // ray with radius 1 and must be missed.
    Sphere("Far", {0, 0, 30}, 1);
    Box("Near", {0, 0, 10}, {2, 2, 2});
    Sphere("Middle", {0, 0, 20}, 1);
    Sphere("Aside", {5, 0, 15}, 1);
    std::vector<RaycastHit> hits = Physics::RaycastAll(kForward, 500);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 29.0f, 1e-5f);

    // "Middle" is entered at 19 and "Near" at 9; the limits fall just either side, showing that
    // the entry point is compared, not the centre.
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 19.01f)), (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 18.99f)), (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(Physics::RaycastAll(kForward, 8.99f).empty());
    // A negative or NaN limit finds nothing, while infinity means no limit.
    EXPECT_TRUE(Physics::RaycastAll(kForward, -1.0f).empty());
    EXPECT_TRUE(Physics::RaycastAll(kForward, std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_EQ(Physics::RaycastAll(kForward, std::numeric_limits<float>::infinity()).size(), 3u);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, 500, hit));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    // Starting inside a shape: that shape is not hit, the ones ahead are.
    EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 10}, {0, 0, 1}}, 500)),
              (std::vector<std::string>{"Middle", "Far"}));
    // 20.5 is past the centre of "Middle" but still inside it, since it spans 19 to 21. Its far
    // side must not be reported either.
    EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 20.5f}, {0, 0, 1}}, 500)), (std::vector<std::string>{"Far"}));

    LogCapture log;
    // A zero direction cannot be normalised, so the cast logs and returns no hits.
    EXPECT_TRUE(Physics::RaycastAll({{0, 0, 0}, {0, 0, 0}}, 500).empty());
    EXPECT_TRUE(log.AnyContains("Physics"));
}

TEST_F(PhysicsScene, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    SphereCollider* near = Sphere("Near", {0, 0, 10}, 1);
    GameObject* group = GameObject::Create("Group");
    Sphere("Middle", {0, 0, 20}, 1, &group->transform());
    BoxCollider* far = Box("Far", {0, 0, 30}, {1, 1, 1});
    far->gameObject()->SetLayer(3);
    const std::vector<std::string> all{"Near", "Middle", "Far"};
    ASSERT_EQ(Names(Physics::RaycastAll(kForward, 500)), all);

    near->SetEnabled(false);
    // "Middle" itself stays untouched: switching off its parent is enough to hide it.
    group->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 500)), (std::vector<std::string>{"Far"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, 500, hit));
    EXPECT_EQ(hit.collider, far);

    near->SetEnabled(true);
    group->SetActive(true);
    // Switching back restores the full list in the same order.
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 500)), all);

    // Layers outside the mask are passed over.
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 500, ~(1 << 3))),
              (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 500, 1 << 3)), (std::vector<std::string>{"Far"}));

    // Destroyed at the end of the frame, never hit after.
    Destroy(near->gameObject());
    // Destroy only marks the object; the tick carries it out, and near must not be used
    // afterwards.
    engine.Tick(0.016f);
    EXPECT_EQ(Names(Physics::RaycastAll(kForward, 500)), (std::vector<std::string>{"Middle", "Far"}));
}

TEST_F(PhysicsScene, ScreenTapRayReportsTaggedCollidersInDepthOrder) {
    // Set before the ray is made, because pixel (400, 300) is the centre only for this size.
    Device::SetScreenSize(800, 600);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    camObject->transform().SetPosition({0, 20, -20});
    camObject->transform().LookAt({0, 0, 0});

    // A chest floating in front of a ride's purchase sign, both under the screen centre.
    SphereCollider* chest = Sphere("Chest", {0, 10, -10}, 1.0f);
    chest->gameObject()->SetTag("Chest");
    BoxCollider* sign = Box("Sign", {0, 0, 0}, {3, 3, 3});
    sign->gameObject()->SetTag("Purchase");

    const Ray tap = cam->ScreenPointToRay({400, 300});
    std::vector<RaycastHit> hits = Physics::RaycastAll(tap, 500);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->tag(), "Chest");
    EXPECT_EQ(hits[1].collider->tag(), "Purchase");
    // A ray through the centre enters one radius before it. Measuring from the ray's own origin
    // keeps this true wherever on the view line the ray starts.
    EXPECT_NEAR(hits[0].distance, Dist(tap.origin, chest->WorldCenter()) - 1.0f, 1e-3f);
}
