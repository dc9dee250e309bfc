/*
 * Runs the playing state of each layer and answers queries about it. Play writes a layer's state
 * name and time; Update fires at most one transition on layer 0, then advances the layers by the
 * scaled frame time. States are matched to clips by name at each use, so a state with no such clip
 * is kept, but its time stands still and its length reads 0.
 */
#include "engine/Animator.h"

#include "engine/Time.h"

namespace engine {

const AnimationClip* Animator::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer < 0) layer = 0;
    if (layers_.size() <= static_cast<size_t>(layer)) layers_.resize(static_cast<size_t>(layer) + 1);
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = stateName;
    l.normalizedTime = normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // A layer that does not exist yet reports the first clip at time 0.
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) {
        if (!clips.empty()) {
            info.name = clips.front().name;
            info.length = clips.front().length;
        }
        return info;
    }
    const Layer& l = layers_[static_cast<size_t>(layer)];
    info.name = l.state;
    info.normalizedTime = l.normalizedTime;
    const AnimationClip* clip = FindClip(l.state);
    info.length = clip ? clip->length : 0.0f;
    return info;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    bool set = IsTriggerSet(name);
    triggers_[name] = false;
    return set;
}

void Animator::Update() {
    if (layers_.empty() && !clips.empty()) Play(clips.front().name);
    // The graph fires before time moves on, so a trigger set this frame starts its clip now.
    if (!layers_.empty()) {
        for (const AnimatorTransition& t : transitions) {
            // The state is compared first, so a trigger is consumed only by an arrow leaving the
            // current state and otherwise stays set.
            if (t.from == layers_[0].state && ConsumeTrigger(t.trigger)) {
                Play(t.to);
                // Play has just changed the state, so going on could chain a second arrow within
                // one frame.
                break;
            }
        }
    }
    float dt = Time::deltaTime() * speed;
    if (dt == 0.0f) return;
    for (Layer& l : layers_) {
        const AnimationClip* clip = FindClip(l.state);
        // With a 2 second clip, a dt of 0.5 adds 0.25. The length test also prevents a division by
        // zero.
        if (clip && clip->length > 0.0f) l.normalizedTime += dt / clip->length;
    }
}

}  // namespace engine
