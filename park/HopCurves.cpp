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
