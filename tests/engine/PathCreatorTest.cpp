#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "engine/Prefab.h"

using namespace engine;
using Mode = EndOfPathInstruction;

namespace {

float Dist(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

struct PathObject : testing::Test {
    Engine engine;
    GameObject* parent = GameObject::Create("Island");
    GameObject* go = GameObject::Create("Segment", &parent->transform());
    PathCreator* creator = go->AddComponent<PathCreator>();
};

}  // namespace

TEST_F(PathObject, AnswersInWorldSpaceThroughTheHierarchy) {
    creator->SetBezierPath(BezierPath::Arc({0, 0, 0}, 2.0f, 0, 180, 0.02f));
    parent->transform().SetPosition({100, 0, 0});
    go->transform().SetLocalPosition({0, 3, 5});
    go->transform().SetLocalEulerAngles({0, 90, 0});
    go->transform().SetLocalScale(glm::vec3(1.5f));

    const BezierPath& local = creator->bezierPath();
    const Transform& t = go->transform();
    EXPECT_NEAR(creator->length(), 1.5f * local.length(), 1e-4f);
    for (float d : {0.0f, 1.0f, 4.0f, creator->length()}) {
        SCOPED_TRACE(d);
        float ld = d / 1.5f;
        EXPECT_LT(Dist(creator->GetPointAtDistance(d, Mode::Stop),
                       t.TransformPoint(local.GetPointAtDistance(ld, Mode::Stop))),
                  1e-3f);
        glm::quat expected = t.rotation() * local.GetRotationAtDistance(ld, Mode::Stop);
        EXPECT_GT(std::abs(glm::dot(creator->GetRotationAtDistance(d, Mode::Stop), expected)), 0.99999f);
        VertexPath::Pose pose = creator->GetPoseAtDistance(d, Mode::Stop);
        EXPECT_LT(Dist(pose.point, creator->GetPointAtDistance(d, Mode::Stop)), 1e-6f);
    }
    // Closest distance takes a world point.
    glm::vec3 onPath = creator->GetPointAtDistance(2.0f);
    EXPECT_NEAR(creator->GetClosestDistanceAlongPath(onPath + glm::vec3(0, 0.5f, 0)), 2.0f, 1e-2f);
}

TEST_F(PathObject, FollowsMovesAndEditsAndTellsSubscribersOfEdits) {
    creator->SetBezierPath(BezierPath::Straight({0, 0, 0}, {10, 0, 0}));
    int updates = 0;
    float reprojected = -1;
    // What an agent does on the notice: re-project its world position onto the new path.
    const glm::vec3 agent(4, 0, 1);
    EventToken token = creator->pathUpdated().Add([&] {
        ++updates;
        reprojected = creator->GetClosestDistanceAlongPath(agent);
    });

    EXPECT_LT(Dist(creator->GetPointAtDistance(5), {5, 0, 0}), 1e-5f);
    go->transform().SetLocalPosition({0, 0, 7});
    EXPECT_LT(Dist(creator->GetPointAtDistance(5), {5, 0, 7}), 1e-5f);  // no stale cache
    EXPECT_EQ(updates, 0);                                              // moving is not an edit

    go->transform().SetLocalPosition({0, 0, 0});
    creator->bezierPath().SetAnchor(0, {{2, 0, 0}, {}, {1, 0, 0}});
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(reprojected, 2.0f, 1e-4f);  // the subscriber already saw the new curve
    EXPECT_NEAR(creator->length(), 8.0f, 1e-4f);

    // A stretched object stretches distances along the stretched axis only.
    go->transform().SetLocalScale({3, 1, 0.5f});
    EXPECT_NEAR(creator->length(), 24.0f, 1e-3f);
    EXPECT_LT(Dist(creator->GetPointAtDistance(12), {18, 0, 0}), 1e-3f);

    creator->pathUpdated().Remove(token);
    creator->SetBezierPath(BezierPath::Straight({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(updates, 1);
}

TEST_F(PathObject, AStretchedObjectGivesAnEvenlySampledStretchedCurve) {
    // A circle of radius 2 stretched twice along x is an ellipse with semi-axes 4 and 2.
    creator->SetBezierPath(BezierPath::Arc({0, 0, 0}, 2.0f, 0, 360, 0.01f));
    go->transform().SetLocalScale({2, 1, 1});
    const float a = 4, b = 2, h = (a - b) * (a - b) / ((a + b) * (a + b));
    const float perimeter = glm::pi<float>() * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    EXPECT_NEAR(creator->length(), perimeter, 2e-3f * perimeter);
    const VertexPath& world = creator->path();
    for (int i = 0; i + 1 < world.NumPoints(); ++i) {
        glm::vec3 p = world.GetPoint(i);
        ASSERT_NEAR((p.x / a) * (p.x / a) + (p.z / b) * (p.z / b), 1.0f, 2e-3f) << i;
        // Evenly spaced in world distance, not in the circle's.
        ASSERT_NEAR(Dist(world.GetPoint(i + 1), p), world.spacing(), 0.02f * world.spacing()) << i;
    }
    // Up stays up and the frame follows the ellipse.
    for (float d = 0; d < creator->length(); d += 0.37f) {
        glm::quat q = creator->GetRotationAtDistance(d);
        ASSERT_LT(Dist(q * glm::vec3(0, 1, 0), {0, 1, 0}), 1e-4f);
        ASSERT_GT(glm::dot(q * glm::vec3(0, 0, 1), creator->GetDirectionAtDistance(d)), 0.9999f);
    }
}

TEST_F(PathObject, InstantiatedCopyHasItsOwnCurveAndNoSubscribers) {
    creator->SetBezierPath(BezierPath::Straight({0, 0, 0}, {6, 0, 0}));
    int updates = 0;
    creator->pathUpdated().Add([&] { ++updates; });
    GameObject* clone = Instantiate(*go);
    clone->transform().SetPosition({0, 0, 20});
    auto* copy = clone->GetComponent<PathCreator>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, creator);
    EXPECT_NEAR(copy->length(), 6.0f, 1e-5f);
    EXPECT_LT(Dist(copy->GetPointAtDistance(3), {3, 0, 20}), 1e-5f);
    copy->bezierPath().SetClosed(true);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(creator->bezierPath().isClosed());
    EXPECT_LT(Dist(creator->GetPointAtDistance(3), {3, 0, 0}), 1e-5f);
}

// The world samples are cached between queries: every change on the way to the root after
// a query (a move, turn or stretch of the object or of any ancestor, a new parent, no
// parent) must show in the next query, with no edit of the curve in between.
TEST_F(PathObject, CachedWorldPathFollowsEveryChangeAboveIt) {
    GameObject* world = GameObject::Create("World");
    parent->transform().SetParent(&world->transform());
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition({-30, 2, 0});
    creator->SetBezierPath(BezierPath::Straight({0, 0, 0}, {10, 0, 0}));
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"object moves",
         [&] {
             go->transform().SetLocalPosition({0, 1, 0});
         }},
        {"parent moves",
         [&] {
             parent->transform().SetLocalPosition({5, 0, 0});
         }},
        {"grandparent moves",
         [&] {
             world->transform().SetLocalPosition({0, 0, 9});
         }},
        {"grandparent turns",
         [&] {
             world->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent stretches",
         [&] {
             parent->transform().SetLocalScale({2, 1, 1});
         }},
        {"new parent", [&] { go->transform().SetParent(&elsewhere->transform(), false); }},
        {"new parent moves",
         [&] {
             elsewhere->transform().SetLocalPosition({0, 0, -4});
         }},
        {"no parent", [&] { go->transform().SetParent(nullptr, false); }},
        {"set to what it was", [&] { go->transform().SetLocalPosition(go->transform().localPosition()); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)creator->path();  // fill the cache
        c.apply();
        // The ends, since a stretch changes what a distance in between means.
        const Transform& t = go->transform();
        EXPECT_LT(Dist(creator->GetPointAtDistance(0, Mode::Stop), t.TransformPoint({0, 0, 0})), 1e-3f);
        EXPECT_LT(
            Dist(creator->GetPointAtDistance(creator->length(), Mode::Stop), t.TransformPoint({10, 0, 0})),
            1e-3f);
    }
}
