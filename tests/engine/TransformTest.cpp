#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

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
