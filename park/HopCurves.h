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
    Pose Fused(float s) const;

    // Copies: they hold the key blocks alive, so a block's address names these curves.
    engine::AnimationCurve positionY_, scaleXZ_, scaleY_;
    // The three key lists, when they have the same length (two or more) and the same times.
    const engine::Keyframe* y_ = nullptr;
    const engine::Keyframe* xz_ = nullptr;
    const engine::Keyframe* sy_ = nullptr;
    size_t n_ = 0;
    bool shared_ = false;
};
