#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "park/HopCurves.h"

using engine::AnimationCurve;

namespace {

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Case {
    std::string name;
    AnimationCurve y, xz, sy;
};

// The fused hop gives every curve's own value bit for bit, whether the three share their key
// times (the game's hops) or not, inside, on and outside the keys, and for a NaN time.
TEST(HopCurves, EvaluatesAsEachCurveDoes) {
    const float end = 0.25f, mid = 0.125f;
    const std::vector<Case> cases = {
        {"the game's hop",
         AnimationCurve({{0, 0.1f, 4.8f, 4.8f}, {mid, 0.4f, 0, 0}, {end, 0.1f, -4.8f, -4.8f}}),
         AnimationCurve({{0, 1.12f, 0, 0}, {mid, 0.94f, 0, 0}, {end, 1.12f, 0, 0}}),
         AnimationCurve({{0, 0.88f, 0, 0}, {mid, 1.08f, 0, 0}, {end, 0.88f, 0, 0}})},
        {"keys at other times", AnimationCurve({{0, 0, 1, 1}, {0.1f, 1, 0, 0}, {end, 0, -1, -1}}),
         AnimationCurve({{0, 1, 0, 0}, {mid, 2, 0, 0}, {end, 1, 0, 0}}),
         AnimationCurve::Linear(0, 1, end, 2)},
        {"two keys each", AnimationCurve::Linear(0, 0, end, 1), AnimationCurve::EaseInOut(0, 1, end, 3),
         AnimationCurve::Constant(0, end, 0.5f)},
        {"one key and none", AnimationCurve({{mid, 2, 0, 0}}), AnimationCurve(),
         AnimationCurve::Linear(0, 0, end, 1)},
        {"keys on one time", AnimationCurve({{mid, 1, 0, 0}, {mid, 2, 0, 0}}),
         AnimationCurve({{mid, 3, 0, 0}, {mid, 4, 0, 0}}), AnimationCurve({{mid, 5, 0, 0}, {mid, 6, 0, 0}})},
    };
    std::vector<float> times = {-1.0f, 0.0f, mid, end, 2.0f, std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i <= 1000; ++i) times.push_back(end * static_cast<float>(i) / 1000.0f);
    for (const Case& c : cases) {
        const HopCurves* hop = HopCurves::For(c.y, c.xz, c.sy);
        ASSERT_NE(hop, nullptr);
        for (float t : times) {
            const HopCurves::Pose p = hop->Evaluate(t);
            EXPECT_TRUE(SameBits(p.y, c.y.Evaluate(t))) << c.name << " y at " << t;
            EXPECT_TRUE(SameBits(p.scaleXZ, c.xz.Evaluate(t))) << c.name << " xz at " << t;
            EXPECT_TRUE(SameBits(p.scaleY, c.sy.Evaluate(t))) << c.name << " scale y at " << t;
        }
    }
}

// Copies of curves (visitors made from one template) share one evaluator; other curves get
// their own, and an evaluator tells whether it is the one of a visitor's curves.
TEST(HopCurves, SharedByCurvesOfTheSameKeys) {
    const AnimationCurve y = AnimationCurve::Linear(0, 0, 1, 1), xz = AnimationCurve::Linear(0, 1, 1, 2);
    const AnimationCurve sy = AnimationCurve::Linear(0, 2, 1, 3);
    const AnimationCurve yCopy = y, xzCopy = xz, syCopy = sy;
    const HopCurves* a = HopCurves::For(y, xz, sy);
    EXPECT_EQ(HopCurves::For(yCopy, xzCopy, syCopy), a);
    // Built again from the same keys: the curves share their key blocks, so the evaluator too.
    EXPECT_EQ(HopCurves::For(AnimationCurve::Linear(0, 0, 1, 1), xz, sy), a);
    const AnimationCurve other = AnimationCurve::Linear(0, 5, 1, 6);
    const HopCurves* b = HopCurves::For(other, xz, sy);
    EXPECT_NE(b, a);
    EXPECT_TRUE(a->Matches(yCopy, xzCopy, syCopy));
    EXPECT_FALSE(a->Matches(other, xz, sy));
    EXPECT_FALSE(a->Matches(xz, y, sy));
}

}  // namespace
