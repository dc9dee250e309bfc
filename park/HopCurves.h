#pragma once
// A visitor's three hop curves (height, xz scale, y scale), shared by every visitor whose
// curves are the same key blocks, as all visitors of one template are. The entity system
// then reads one small block for the whole park instead of three curves per visitor, and
// when the three curves have their keys at the same times (the game's hops do) a step finds
// the key interval and the Hermite weights once for all three. Each value is computed with
// exactly the operations of AnimationCurve::Evaluate, so the hop is bit for bit the same.

#include <cstddef>

#include "engine/AnimationCurve.h"

class HopCurves {
public:
    struct Pose {
        float y = 0;
        float scaleXZ = 0;
        float scaleY = 0;
    };

    // The shared evaluator of these three curves: made on first use and kept for the
    // process (there is one per distinct set of key blocks, a handful in practice).
    static const HopCurves* For(const engine::AnimationCurve& positionY,
                                const engine::AnimationCurve& scaleXZ, const engine::AnimationCurve& scaleY);

    // Whether this evaluator is the one of these curves (the same key blocks).
    bool Matches(const engine::AnimationCurve& positionY, const engine::AnimationCurve& scaleXZ,
                 const engine::AnimationCurve& scaleY) const {
        return &positionY.keys() == &positionY_.keys() && &scaleXZ.keys() == &scaleXZ_.keys() &&
               &scaleY.keys() == &scaleY_.keys();
    }

    // The three curves at s, as positionY.Evaluate(s), scaleXZ.Evaluate(s), scaleY.Evaluate(s).
    [[gnu::always_inline]] Pose Evaluate(float s) const {
        if (!shared_) return {positionY_.Evaluate(s), scaleXZ_.Evaluate(s), scaleY_.Evaluate(s)};
        return Fused(s);
    }

private:
    HopCurves(const engine::AnimationCurve& positionY, const engine::AnimationCurve& scaleXZ,
              const engine::AnimationCurve& scaleY);
    // Inline: the step calls it for every visitor, and a call would return the pose through
    // memory.
    Pose Fused(float s) const;
    static float Hermite(const engine::Keyframe& a, const engine::Keyframe& b, float span, float h00,
                         float h10, float h01, float h11);

    // Copies: they hold the key blocks alive, so a block's address names these curves.
    engine::AnimationCurve positionY_, scaleXZ_, scaleY_;
    // The three key lists, when they have the same length (two or more) and the same times.
    const engine::Keyframe* y_ = nullptr;
    const engine::Keyframe* xz_ = nullptr;
    const engine::Keyframe* sy_ = nullptr;
    size_t n_ = 0;
    bool shared_ = false;
};

// One curve's value from the interval and weights found for all three: the same expression,
// in the same order, as AnimationCurve::Evaluate.
[[gnu::always_inline]] inline float HopCurves::Hermite(const engine::Keyframe& a, const engine::Keyframe& b,
                                                       float span, float h00, float h10, float h01,
                                                       float h11) {
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

[[gnu::always_inline]] inline HopCurves::Pose HopCurves::Fused(float t) const {
    const engine::Keyframe* k = y_;
    const size_t n = n_;
    // The branches of AnimationCurve::Evaluate; with the same times they go the same way
    // for all three curves.
    if (t <= k[0].time) return {y_[0].value, xz_[0].value, sy_[0].value};
    if (t >= k[n - 1].time) return {y_[n - 1].value, xz_[n - 1].value, sy_[n - 1].value};
    size_t hi = 1;
    while (k[hi].time <= t) ++hi;
    const size_t lo = hi - 1;
    const float span = k[hi].time - k[lo].time;
    if (span <= 0) return {y_[hi].value, xz_[hi].value, sy_[hi].value};
    const float s = (t - k[lo].time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return {Hermite(y_[lo], y_[hi], span, h00, h10, h01, h11),
            Hermite(xz_[lo], xz_[hi], span, h00, h10, h01, h11),
            Hermite(sy_[lo], sy_[hi], span, h00, h10, h01, h11)};
}
