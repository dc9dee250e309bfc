#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/BezierPath.h"
#include "engine/Debug.h"

using namespace engine;
using Mode = EndOfPathInstruction;

namespace {

constexpr float kPi = glm::pi<float>();

float Dist(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

// A quarter circle of radius r about the origin in the xz plane, from +x to +z, drawn
// with the usual 0.5523 handle factor.
BezierPath QuarterCircle(float r, float spacing) {
    const float k = 0.5523f * r;
    return BezierPath({{{r, 0, 0}, {0, 0, 0}, {0, 0, k}}, {{0, 0, r}, {k, 0, 0}, {0, 0, 0}}}, false, spacing);
}

// Checks that rotations along the path follow its direction and up and never jump.
void ExpectSmoothFrames(const VertexPath& path, float step, float maxTurnDegrees) {
    glm::quat prev = path.GetRotationAtDistance(0, Mode::Stop);
    for (float d = step; d <= path.length(); d += step) {
        glm::quat q = path.GetRotationAtDistance(d, Mode::Stop);
        ASSERT_LT(AngleBetween(prev, q), maxTurnDegrees) << "at distance " << d;
        glm::vec3 forward = q * glm::vec3(0, 0, 1);
        ASSERT_GT(glm::dot(forward, path.GetDirectionAtDistance(d, Mode::Stop)), 0.999f)
            << "at distance " << d;
        prev = q;
    }
}

}  // namespace

TEST(BezierPath, StraightSegmentHasExactLengthPointsAndFrame) {
    const glm::vec3 a(1, 2, 3), b(7, 2, 11);  // length 10
    for (float spacing : {0.1f, 0.37f, 3.0f, 25.0f}) {
        SCOPED_TRACE(spacing);
        BezierPath path = BezierPath::Straight(a, b, spacing);
        const glm::vec3 dir = glm::normalize(b - a);
        EXPECT_NEAR(path.length(), 10.0f, 1e-5f);
        for (float d : {0.0f, 0.05f, 2.5f, 5.0f, 9.99f, 10.0f}) {
            EXPECT_LT(Dist(path.GetPointAtDistance(d, Mode::Stop), a + dir * d), 1e-5f) << d;
            EXPECT_LT(Dist(path.GetDirectionAtDistance(d, Mode::Stop), dir), 1e-5f) << d;
            glm::quat q = path.GetRotationAtDistance(d, Mode::Stop);
            EXPECT_LT(Dist(q * glm::vec3(0, 0, 1), dir), 1e-5f) << d;
            EXPECT_LT(Dist(q * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1e-5f) << d;
        }
    }
    // A climbing line keeps its up perpendicular to it and on the upper side.
    BezierPath ramp = BezierPath::Straight({0, 0, 0}, {0, 3, 4});
    glm::quat q = ramp.GetRotationAtDistance(2.5f);
    EXPECT_NEAR(glm::dot(q * glm::vec3(0, 1, 0), glm::vec3(0, 0.6f, 0.8f)), 0.0f, 1e-5f);
    EXPECT_NEAR((q * glm::vec3(0, 1, 0)).y, 0.8f, 1e-5f);
    EXPECT_LT(Dist(q * glm::vec3(1, 0, 0), glm::vec3(1, 0, 0)), 1e-5f);
}

TEST(BezierPath, QuarterCircleMatchesTheCircle) {
    const float r = 5.0f;
    BezierPath path = QuarterCircle(r, r / 50.0f);
    // Length within 0.1 % of pi r / 2.
    EXPECT_NEAR(path.length(), kPi * r / 2.0f, 1e-3f * kPi * r / 2.0f);
    for (float d = 0.0f; d <= path.length(); d += path.length() / 97.0f) {
        glm::vec3 p = path.GetPointAtDistance(d, Mode::Stop);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(p), r, 1e-3f * r) << d;
        // Walking d along the curve turns by d / r about the centre.
        EXPECT_NEAR(std::atan2(p.z, p.x), d / r, 2e-3f) << d;
        // The direction is the circle's tangent; up stays up on a flat curve.
        glm::vec3 dir = path.GetDirectionAtDistance(d, Mode::Stop);
        EXPECT_NEAR(glm::dot(dir, glm::normalize(p)), 0.0f, 2e-3f) << d;
        EXPECT_LT(Dist(path.GetRotationAtDistance(d, Mode::Stop) * glm::vec3(0, 1, 0), {0, 1, 0}), 1e-5f);
    }
    // The spacing changes the vertices, not the length.
    EXPECT_NEAR(QuarterCircle(r, 1.0f).length(), path.length(), 1e-4f);
}

TEST(BezierPath, ArcsOfEverySweep) {
    struct Case {
        float start, end;
        bool closed;
    };
    const Case cases[] = {{0, 90, false},  {30, 75, false}, {90, -90, false},
                          {0, 270, false}, {45, 405, true}, {0, -360, true}};
    const glm::vec3 c(2, 1, -3);
    const float r = 4.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.start << " -> " << k.end);
        BezierPath arc = BezierPath::Arc(c, r, k.start, k.end, 0.05f);
        const float sweep = std::min(360.0f, std::abs(k.end - k.start));
        EXPECT_EQ(arc.isClosed(), k.closed);
        EXPECT_NEAR(arc.length(), glm::radians(sweep) * r, 1e-3f * glm::radians(sweep) * r);
        const float a0 = glm::radians(k.start);
        EXPECT_LT(Dist(arc.GetPointAtDistance(0), c + r * glm::vec3(std::cos(a0), 0, std::sin(a0))), 1e-4f);
        const float a1 = glm::radians(k.closed ? k.start : k.end);
        EXPECT_LT(Dist(arc.GetPointAtDistance(arc.length(), Mode::Stop),
                       c + r * glm::vec3(std::cos(a1), 0, std::sin(a1))),
                  1e-4f);
        for (float d = 0.0f; d < arc.length(); d += 0.173f) {
            glm::vec3 p = arc.GetPointAtDistance(d) - c;
            ASSERT_NEAR(glm::length(p), r, 1e-3f * r);
            ASSERT_NEAR(p.y, 0.0f, 1e-5f);
        }
        ExpectSmoothFrames(arc.path(), 0.05f, 2.0f);
    }
}

TEST(BezierPath, EndOfPathModesAtAndBeyondTheEnds) {
    BezierPath path = BezierPath::Straight({0, 0, 0}, {10, 0, 0}, 0.5f);
    struct Case {
        float d;
        Mode mode;
        float x;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, Mode::Loop, 0},         {10, Mode::Loop, 10},       {12, Mode::Loop, 2},
        {25, Mode::Loop, 5},        {-2, Mode::Loop, 8},        {-13, Mode::Loop, 7},
        {10, Mode::Reverse, 10},    {12, Mode::Reverse, 8},     {20, Mode::Reverse, 0},
        {23, Mode::Reverse, 3},     {-3, Mode::Reverse, 3},     {-17, Mode::Reverse, 3},
        {10, Mode::Stop, 10},       {12, Mode::Stop, 10},       {-5, Mode::Stop, 0},
        {4.25f, Mode::Stop, 4.25f}, {4.25f, Mode::Loop, 4.25f}, {nan, Mode::Loop, 0},
        {nan, Mode::Stop, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "d=" << k.d << " mode=" << static_cast<int>(k.mode));
        EXPECT_NEAR(path.GetPointAtDistance(k.d, k.mode).x, k.x, 1e-4f);
        VertexPath::Pose pose = path.path().GetPoseAtDistance(k.d, k.mode);
        EXPECT_NEAR(pose.point.x, k.x, 1e-4f);
        // The rotation is the path's own, whichever way a ping-pong travels.
        EXPECT_LT(Dist(pose.rotation * glm::vec3(0, 0, 1), {1, 0, 0}), 1e-5f);
    }
}

TEST(BezierPath, ClosestDistanceForPointsOffThePath) {
    BezierPath line = BezierPath::Straight({0, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({3, 5, -2}), 3.0f, 1e-4f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({-4, 1, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({14, 0, 3}), 10.0f, 1e-4f);

    const float r = 6.0f;
    BezierPath arc = BezierPath::Arc({0, 0, 0}, r, 0, 90, 0.05f);
    for (float angle : {0.1f, 0.5f, 1.0f, 1.4f}) {
        for (float off : {-2.0f, 0.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " off " << off);
            glm::vec3 p = (r + off) * glm::vec3(std::cos(angle), 0, std::sin(angle)) + glm::vec3(0, 1.5f, 0);
            float found = arc.GetClosestDistanceAlongPath(p);
            // The nearest point by a dense scan of the path itself.
            float best = 0, bestDist = 1e9f;
            for (float d = 0; d <= arc.length(); d += 1e-3f) {
                float e = Dist(arc.GetPointAtDistance(d, Mode::Stop), p);
                if (e < bestDist) bestDist = e, best = d;
            }
            EXPECT_NEAR(found, best, 2e-3f);
            // Against the true circle: the cubic is within 0.03 % of it, and its normal
            // within about 0.005 rad of the radius, which shifts the foot of a point held
            // off the curve a little.
            EXPECT_NEAR(found, angle * r, 1e-3f * r + 0.005f * std::abs(off));
        }
    }
    // Re-projection lands on the curve itself.
    glm::vec3 q = arc.path().GetClosestPointOnPath({10, 0, 10});
    EXPECT_NEAR(glm::length(q), r, 1e-3f * r);
    EXPECT_NEAR(q.x, q.z, 1e-3f);
}

TEST(BezierPath, ClosedPathsWrapWithoutASeam) {
    BezierPath circle = BezierPath::Arc({0, 0, 0}, 3, 0, 360, 0.05f);
    ASSERT_TRUE(circle.isClosed());
    const float len = circle.length();
    EXPECT_LT(Dist(circle.GetPointAtDistance(0), circle.GetPointAtDistance(len)), 1e-5f);
    for (float x : {0.01f, 1.0f, 7.3f}) {
        EXPECT_LT(Dist(circle.GetPointAtDistance(len + x), circle.GetPointAtDistance(x)), 1e-4f) << x;
        EXPECT_LT(AngleBetween(circle.GetRotationAtDistance(len + x), circle.GetRotationAtDistance(x)), 0.1f);
    }
    // Across the seam the frame turns smoothly.
    EXPECT_LT(
        AngleBetween(circle.GetRotationAtDistance(len - 0.02f), circle.GetRotationAtDistance(len + 0.02f)),
        1.0f);
    // Reversed, a closed path starts at the same place and runs the other way round.
    BezierPath reversed = circle;
    reversed.Reverse();
    EXPECT_NEAR(reversed.length(), len, 1e-4f);
    for (float d : {0.0f, 2.0f, 9.5f}) {
        EXPECT_LT(Dist(reversed.GetPointAtDistance(d), circle.GetPointAtDistance(len - d)), 1e-3f) << d;
    }
    // A point near the start is found near distance 0 or near the end, which are one place.
    float near = circle.GetClosestDistanceAlongPath({3.5f, 0, 0.01f});
    EXPECT_LT(std::min(near, len - near), 0.02f);

    // A closed square with rounded corners: four shortened sides and one full circle of corners.
    const float side = 8.0f, cr = 1.5f;
    BezierPath square = BezierPath::RoundedPolyline({{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}},
                                                    cr, true, 0.05f);
    ASSERT_TRUE(square.isClosed());
    EXPECT_NEAR(square.length(), 4 * (side - 2 * cr) + 2 * kPi * cr, 1e-3f * square.length());
    ExpectSmoothFrames(square.path(), 0.05f, 3.0f);
    EXPECT_LT(Dist(square.GetPointAtDistance(0), square.GetPointAtDistance(square.length())), 1e-5f);
}

TEST(BezierPath, RoundedPolylineKeepsLegsStraightAndCornersRound) {
    const float cr = 2.0f;
    BezierPath l = BezierPath::RoundedPolyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 6}}, cr, false, 0.05f);
    EXPECT_NEAR(l.length(), 10 + 6 - 2 * cr + kPi / 2 * cr, 1e-3f * l.length());
    // On the first leg before the corner the path is the straight line.
    EXPECT_LT(Dist(l.GetPointAtDistance(5), {5, 0, 0}), 1e-4f);
    // The corner arc keeps its radius about the corner's centre (8, 0, 2).
    for (float d = 8.0f; d <= 8.0f + kPi; d += 0.1f) {
        EXPECT_NEAR(Dist(l.GetPointAtDistance(d), {8, 0, 2}), cr, 1e-3f * cr) << d;
    }
    EXPECT_LT(Dist(l.GetPointAtDistance(l.length()), {10, 0, 6}), 1e-5f);

    // A leg too short for the radius lends each corner half of itself; a sharp reversal
    // stays a point; radius 0 keeps the polyline.
    BezierPath tight = BezierPath::RoundedPolyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {0, 0, 1}}, 5.0f);
    EXPECT_LT(tight.length(), 4 + 1 + 4.0f);
    EXPECT_GT(tight.length(), 6.0f);
    BezierPath sharp = BezierPath::RoundedPolyline({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, 0.0f);
    EXPECT_NEAR(sharp.length(), 7.0f, 1e-5f);
    EXPECT_LE(Dist(sharp.GetPointAtDistance(3), {3, 0, 0}), 0.5f * BezierPath::kDefaultSpacing);
    BezierPath back = BezierPath::RoundedPolyline({{0, 0, 0}, {3, 0, 0}, {1, 0, 0}}, 1.0f);
    EXPECT_NEAR(back.length(), 5.0f, 1e-5f);
}

TEST(BezierPath, FramesStayContinuousOnVerticalLoops) {
    // A loop standing in the xy plane: up must turn with the track, not flip at the top.
    const float r = 3.0f, k = 0.5523f * r;
    std::vector<BezierPath::Anchor> anchors = {
        {{0, -r, 0}, {-k, 0, 0}, {k, 0, 0}},
        {{r, 0, 0}, {0, -k, 0}, {0, k, 0}},
        {{0, r, 0}, {k, 0, 0}, {-k, 0, 0}},
        {{-r, 0, 0}, {0, k, 0}, {0, -k, 0}},
    };
    BezierPath loop(anchors, true, 0.05f);
    ExpectSmoothFrames(loop.path(), 0.02f, 2.0f);
    // At the bottom up is +y; at the top the track's up points down, into the loop.
    EXPECT_GT((loop.GetRotationAtDistance(0) * glm::vec3(0, 1, 0)).y, 0.99f);
    EXPECT_LT((loop.GetRotationAtDistance(loop.length() / 2) * glm::vec3(0, 1, 0)).y, -0.99f);
}

TEST(BezierPath, EditsResampleAndRaisePathUpdated) {
    BezierPath path = BezierPath::Straight({0, 0, 0}, {4, 0, 0});
    int raised = 0;
    path.pathUpdated.Add([&] { ++raised; });
    const uint64_t v0 = path.version();

    path.SetAnchor(1, {{6, 0, 0}, {-2, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(path.length(), 6.0f, 1e-5f);
    EXPECT_NE(path.version(), v0);

    path.AddAnchor({{9, 0, 0}, {-1, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(raised, 2);
    EXPECT_NEAR(path.length(), 9.0f, 1e-5f);

    // Reversed, distance d lands where L - d was.
    BezierPath original = path;
    path.Reverse();
    EXPECT_EQ(raised, 3);
    for (float d : {0.0f, 1.0f, 4.5f, 9.0f}) {
        EXPECT_LT(
            Dist(path.GetPointAtDistance(d, Mode::Stop), original.GetPointAtDistance(9 - d, Mode::Stop)),
            1e-4f);
    }
    EXPECT_LT(Dist(path.GetDirectionAtDistance(2), -original.GetDirectionAtDistance(7)), 1e-4f);

    // A copy takes the geometry but not the subscribers; assigning is an edit.
    BezierPath copy = path;
    copy.SetSpacing(0.5f);
    EXPECT_EQ(raised, 3);
    path = BezierPath::Straight({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(raised, 4);
    EXPECT_NEAR(path.length(), 1.0f, 1e-6f);
    EXPECT_NEAR(copy.length(), 9.0f, 1e-4f);
}

TEST(BezierPath, BadInputIsLoggedAndGivesAnEmptyPath) {
    LogCapture log;
    BezierPath noRadius = BezierPath::Arc({0, 0, 0}, 0.0f, 0, 90);
    EXPECT_EQ(noRadius.NumAnchors(), 0);
    EXPECT_TRUE(log.AnyContains("BezierPath.Arc"));

    BezierPath onePoint = BezierPath::RoundedPolyline({{1, 2, 3}, {1, 2, 3}}, 1.0f);
    EXPECT_EQ(onePoint.NumAnchors(), 0);
    EXPECT_TRUE(log.AnyContains("BezierPath.RoundedPolyline"));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    BezierPath broken({{{0, 0, 0}, {}, {}}, {{nan, 0, 0}, {}, {}}});
    EXPECT_TRUE(broken.path().empty());
    EXPECT_TRUE(log.AnyContains("not a finite number"));

    // Queries on empty or pointlike paths answer without failing.
    for (const BezierPath* p : {&noRadius, &broken}) {
        EXPECT_EQ(p->length(), 0.0f);
        EXPECT_EQ(p->GetPointAtDistance(3), glm::vec3(0.0f));
        EXPECT_EQ(p->GetClosestDistanceAlongPath({1, 1, 1}), 0.0f);
    }
    BezierPath point({{{5, 0, 5}, {}, {}}, {{5, 0, 5}, {}, {}}});
    EXPECT_EQ(point.length(), 0.0f);
    EXPECT_EQ(point.GetPointAtDistance(2, Mode::Reverse), glm::vec3(5, 0, 5));

    log.Clear();
    BezierPath tiny = BezierPath::Straight({0, 0, 0}, {1, 0, 0}, 0.0f);
    EXPECT_EQ(tiny.spacing(), BezierPath::kMinSpacing);
    EXPECT_TRUE(log.AnyContains("spacing"));
}

TEST(BezierPath, ZeroLengthHandlesAndSharpAnchors) {
    // Handles of zero length leave the curve's derivative zero at its ends; the sampled
    // directions must still be defined. A sharp corner is cut by at most half a spacing.
    const float spacing = 0.3f;
    BezierPath path({{{0, 0, 0}, {}, {}}, {{4, 0, 0}, {}, {}}, {{4, 0, 4}, {}, {}}}, false, spacing);
    EXPECT_NEAR(path.length(), 8.0f, 1e-4f);
    EXPECT_LE(Dist(path.GetPointAtDistance(4), {4, 0, 0}), 0.5f * spacing);
    EXPECT_LT(Dist(path.GetPointAtDistance(2), {2, 0, 0}), 1e-5f);
    EXPECT_LT(Dist(path.GetDirectionAtDistance(0), {1, 0, 0}), 1e-5f);
    EXPECT_LT(Dist(path.GetDirectionAtDistance(8, Mode::Stop), {0, 0, 1}), 1e-5f);
    for (const auto& s : path.path().samples()) {
        ASSERT_FALSE(std::isnan(s.rotation.w));
    }
    // The vertices are evenly spaced by arc length.
    const auto& samples = path.path().samples();
    for (size_t i = 1; i < samples.size(); ++i) {
        ASSERT_NEAR(samples[i].distance - samples[i - 1].distance, path.path().spacing(), 1e-5f);
    }
    EXPECT_NEAR(path.path().spacing(), 8.0f / 27.0f, 1e-6f);
}
