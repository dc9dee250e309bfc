/*
 * Each LateUpdate looks up the clip named after the state on the animator's layer 0, turns that
 * state's normalized time into a fraction of the clip, and writes the sampled pose to the
 * transform as local position and Euler angles. The first clip with a matching name wins; without
 * a match or an animator the transform keeps its pose.
 */
#include "engine/TransformAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

void TransformAnimation::Awake() {
    if (!animator) animator = gameObject()->GetComponent<Animator>();
}

TransformKey TransformAnimation::Sample(const TransformClip& clip, float t) {
    if (clip.keys.empty()) return {};
    t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
    const auto& keys = clip.keys;
    if (t <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const TransformKey& a = keys[i - 1];
        const TransformKey& b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        // Smoothstep: a quarter of the way between two keys, u = 0.25 becomes 0.0625 * 2.5 =
        // 0.156.
        u = u * u * (3.0f - 2.0f * u);  // eases in and out of each key
        TransformKey k;
        k.time = t;
        k.localPosition = glm::mix(a.localPosition, b.localPosition, u);
        k.localEuler = glm::mix(a.localEuler, b.localEuler, u);
        return k;
    }
    return keys.back();
}

void TransformAnimation::LateUpdate() {
    const Animator* anim = animator.get();
    if (!anim) return;
    AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    for (const TransformClip& clip : clips) {
        if (clip.name != state.name) continue;
        const AnimationClip* timing = anim->FindClip(state.name);
        float t = state.normalizedTime;
        // A looping clip at 2.25 samples 0.25; others, and states without a clip in the animator,
        // hold at 1.
        t = timing && timing->loop ? t - std::floor(t) : std::min(t, 1.0f);
        TransformKey pose = Sample(clip, t);
        transform()->SetLocalPosition(pose.localPosition);
        transform()->SetLocalEulerAngles(pose.localEuler);
        return;
    }
}

}  // namespace engine
