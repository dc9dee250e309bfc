#pragma once
// A curve of keys with tangents, evaluated with cubic Hermite pieces and clamped
// outside its first and last key (the familiar animation-curve behaviour).
//
// A curve is a value, but its keys are kept in one immutable block shared by every copy
// and by every curve built from the same keys: a park of visitors built from one template
// then reads a single set of hop keys that stays in cache. Changing a curve (AddKey) gives
// it a block of its own.

#include <memory>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const;
    void AddKey(Keyframe key);
    int length() const { return keys_ ? static_cast<int>(keys_->size()) : 0; }

private:
    using Keys = std::vector<Keyframe>;
    static std::shared_ptr<const Keys> Share(Keys keys);

    std::shared_ptr<const Keys> keys_;  // sorted by time; null when there are none
};

}  // namespace engine
