#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

bool SameBits(const std::vector<Keyframe>& a, const std::vector<Keyframe>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Keyframe)) == 0);
}

}  // namespace

std::shared_ptr<const AnimationCurve::Keys> AnimationCurve::Share(Keys keys) {
    if (keys.empty()) return nullptr;
    // The blocks alive right now; a handful in practice (a template's curves, the UI's eases).
    static std::mutex* lock = new std::mutex();
    static auto* blocks = new std::vector<std::weak_ptr<const Keys>>();
    std::lock_guard<std::mutex> guard(*lock);
    for (auto it = blocks->begin(); it != blocks->end();) {
        if (std::shared_ptr<const Keys> live = it->lock()) {
            if (SameBits(*live, keys)) return live;
            ++it;
        } else {
            it = blocks->erase(it);
        }
    }
    auto block = std::make_shared<const Keys>(std::move(keys));
    blocks->push_back(block);
    return block;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = Share(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

const std::vector<Keyframe>& AnimationCurve::keys() const {
    static const Keys* none = new Keys();
    return keys_ ? *keys_ : *none;
}

void AnimationCurve::AddKey(Keyframe key) {
    Keys keys = keys_ ? *keys_ : Keys();
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, key);
    keys_ = Share(std::move(keys));
}

float AnimationCurve::Evaluate(float t) const {
    if (!keys_) return 0.0f;
    const Keyframe* k = keys_->data();
    const size_t n = keys_->size();
    if (t <= k[0].time) return k[0].value;
    if (t >= k[n - 1].time) return k[n - 1].value;
    if (n == 1) return k[0].value;  // a NaN t: there is no second key to scan to
    // The first key after t: a short scan for the few keys a curve usually has. It stops at
    // the last key at the latest, since t is below it (a NaN t stops at the second).
    size_t hi = 1;
    if (n <= 8) {
        while (k[hi].time <= t) ++hi;
    } else {
        hi = static_cast<size_t>(
            std::upper_bound(k + 1, k + n, t, [](float x, const Keyframe& key) { return x < key.time; }) - k);
        if (hi >= n) hi = 1;
    }
    const Keyframe& b = k[hi];
    const Keyframe& a = k[hi - 1];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
