#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

struct TransformTest : ::testing::Test {
    Engine engine;
};

}  // namespace

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& p = GameObject::Create("p")->transform();
    Transform& c = GameObject::Create("c", &p)->transform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.position(), {12, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    // Moving the parent moves the cached child.
    p.SetLocalPosition({0, 5, 0});
    ExpectNear(c.position(), {2, 5, 0});
    c.SetPosition({0, 5, 4});
    ExpectNear(c.localPosition(), {-2, 0, 0});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b")->transform();
    Transform& t = GameObject::Create("t", &a)->transform();
    a.SetLocalPosition({1, 0, 0});
    b.SetLocalPosition({0, 0, 5});
    b.SetLocalEulerAngles({0, 180, 0});
    t.SetLocalPosition({0, 1, 0});
    t.SetParent(&b);
    ExpectNear(t.position(), {1, 1, 0});
    ExpectNear(t.localPosition(), {-1, 1, 5});  // in b's turned frame
    t.SetParent(&a, false);                     // the local values stay as they are
    ExpectNear(t.localPosition(), {-1, 1, 5});
    ExpectNear(t.position(), {0, 1, 5});
    // A parent cannot become the child of its own descendant.
    a.SetParent(&t);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, EulerRoundTripAndLookAt) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {85, 10, 20}};
    for (glm::vec3 e : cases) {
        glm::quat q = Transform::Euler(e);
        glm::quat back = Transform::Euler(Transform::ToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    ExpectNear(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});  // pitch down
    Transform& t = GameObject::Create("t")->transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({3, 0, 3});
    ExpectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(t.up(), {0, 1, 0});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& p = GameObject::Create("p")->transform();
    Transform& a = GameObject::Create("a", &p)->transform();
    Transform& b = GameObject::Create("b", &p)->transform();
    GameObject::Create("x", &b);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("b/x")->gameObject()->name(), "x");
    EXPECT_EQ(p.Find("a/x"), nullptr);
}

// The world matrix is cached and checked against change stamps on the way to the root: every
// kind of change must still reach a world that was read before it.
TEST_F(TransformTest, CachedWorldFollowsAncestorsReparentingAndDestroy) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& mid = GameObject::Create("mid", &root)->transform();
    Transform& leaf = GameObject::Create("leaf", &mid)->transform();
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.position(), {0, 0, 1});

    // An ancestor two levels up moves after the leaf's world was read, then the middle one.
    root.SetLocalPosition({5, 0, 0});
    ExpectNear(leaf.position(), {5, 0, 1});
    mid.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf.position(), {6, 0, 0});
    // Reading the middle one first must not hide the change from the leaf below it.
    root.SetLocalScale({2, 2, 2});
    ExpectNear(mid.position(), {5, 0, 0});
    ExpectNear(leaf.position(), {7, 0, 0});

    // Reparenting (locals kept) under a parent placed before the leaf's world was cached:
    // the new parent's older stamp must not make the cached world look current.
    Transform& other = GameObject::Create("other")->transform();
    other.SetLocalPosition({0, 10, 0});
    Transform& below = GameObject::Create("below", &leaf)->transform();
    below.SetLocalPosition({0, 1, 0});
    ExpectNear(leaf.position(), {7, 0, 0});
    ExpectNear(below.position(), {7, 2, 0});
    leaf.SetParent(&other, false);
    ExpectNear(leaf.position(), {0, 10, 1});
    ExpectNear(below.position(), {0, 11, 1});  // a descendant of the moved one follows too
    leaf.SetParent(nullptr, false);
    ExpectNear(leaf.TransformPoint({0, 0, 0}), {0, 0, 1});  // the root's matrix cached
    leaf.SetParent(&other, false);                          // from the root this time: nothing to detach from
    ExpectNear(leaf.TransformPoint({0, 0, 0}), {0, 10, 1});
    leaf.SetParent(nullptr, false);

    // Reparenting with the world pose kept, under a turned and scaled parent, then moving it.
    leaf.SetLocalPosition({1, 2, 3});
    leaf.SetLocalEulerAngles({0, 30, 0});
    const glm::vec3 forward = leaf.forward();
    leaf.SetParent(&mid, true);
    ExpectNear(leaf.position(), {1, 2, 3});
    ExpectNear(leaf.forward(), forward);
    ExpectNear(leaf.lossyScale(), {1, 1, 1});
    ExpectNear(below.position(), leaf.TransformPoint({0, 1, 0}));
    const glm::vec3 before = leaf.position();
    mid.SetLocalPosition(mid.localPosition() + glm::vec3(0, 0, 1));  // 2 world units under root's scale
    ExpectNear(leaf.position(), before + glm::vec3(0, 0, 2));

    // Destroying a subtree: the survivors keep following their parents, and an object made
    // afterwards (which may take the freed memory) starts from its own local pose.
    Ref<Transform> gone(&leaf);
    Destroy(leaf.gameObject());
    engine.Tick(0.0f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(mid.children().empty());
    Transform& fresh = GameObject::Create("fresh")->transform();
    fresh.SetLocalPosition({3, 3, 3});
    ExpectNear(fresh.position(), {3, 3, 3});
    Transform& freshChild = GameObject::Create("freshChild", &mid)->transform();
    ExpectNear(freshChild.position(), {5, 0, 2});
    root.SetLocalPosition({0, 0, 0});
    ExpectNear(freshChild.position(), {0, 0, 2});
}

// Changes with stamps taken at once make world poses cached before them out of date, as the
// plain setters do, and a parented transform asked for a root's stamped move is placed as usual.
TEST_F(TransformTest, StampsTakenAtOnceKeepCachedWorldsHonest) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& child = GameObject::Create("child", &root)->transform();
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {0, 0, 1});  // cached now
    ExpectNear(child.lossyScale(), {1, 1, 1});
    // No world read between taking the stamps and using them, as the setters ask.
    const uint64_t stamp = Transform::TakeStamps(3);
    EXPECT_TRUE(root.SetPositionAndRotationStamped({5, 0, 0}, Transform::Euler({0, 90, 0}), stamp));
    child.SetLocalScaleStamped({2, 2, 2}, stamp + 1);
    ExpectNear(child.position(), {6, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    const uint64_t next = Transform::TakeStamps(1);
    child.SetLocalPositionAndScaleStamped({0, 0, 2}, {3, 3, 3}, next);
    ExpectNear(child.position(), {7, 0, 0});
    ExpectNear(child.lossyScale(), {3, 3, 3});
    // Later plain changes still rise above the taken stamps.
    root.SetLocalPosition({0, 0, 0});
    ExpectNear(child.position(), {2, 0, 0});
    EXPECT_FALSE(
        child.SetPositionAndRotationStamped({1, 2, 3}, glm::quat(1, 0, 0, 0), Transform::TakeStamps(1)));
    ExpectNear(child.position(), {1, 2, 3});
}
