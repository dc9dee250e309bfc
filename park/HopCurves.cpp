#include "park/HopCurves.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

bool SameTimes(const std::vector<engine::Keyframe>& a, const std::vector<engine::Keyframe>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Bit for bit: the scan and the weights below must come out as each curve's own.
        if (!(a[i].time == b[i].time) || std::signbit(a[i].time) != std::signbit(b[i].time)) return false;
    }
    return true;
}

// One curve's value from the interval and weights found for all three: the same expression,
// in the same order, as AnimationCurve::Evaluate.
inline float Hermite(const engine::Keyframe& a, const engine::Keyframe& b, float span, float h00, float h10,
                     float h01, float h11) {
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

HopCurves::HopCurves(const engine::AnimationCurve& positionY, const engine::AnimationCurve& scaleXZ,
                     const engine::AnimationCurve& scaleY)
    : positionY_(positionY), scaleXZ_(scaleXZ), scaleY_(scaleY) {
    const auto& y = positionY_.keys();
    const auto& xz = scaleXZ_.keys();
    const auto& sy = scaleY_.keys();
    // Up to eight keys: AnimationCurve scans those in order, as Fused does.
    if (y.size() >= 2 && y.size() <= 8 && SameTimes(y, xz) && SameTimes(y, sy)) {
        y_ = y.data();
        xz_ = xz.data();
        sy_ = sy.data();
        n_ = y.size();
        shared_ = true;
    }
}

const HopCurves* HopCurves::For(const engine::AnimationCurve& positionY,
                                const engine::AnimationCurve& scaleXZ, const engine::AnimationCurve& scaleY) {
    // Main thread only, as visitors are. Never freed: visitors keep pointers to these.
    static auto* made = new std::vector<std::unique_ptr<const HopCurves>>();
    for (const auto& h : *made) {
        if (h->Matches(positionY, scaleXZ, scaleY)) return h.get();
    }
    made->push_back(std::unique_ptr<const HopCurves>(new HopCurves(positionY, scaleXZ, scaleY)));
    return made->back().get();
}

HopCurves::Pose HopCurves::Fused(float t) const {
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
