#pragma once
// A small animation controller: named clips with their lengths, one playing state
// per layer whose normalised time runs at `speed` (1.0 = one clip length per
// clip-length seconds of game time), and int/bool/trigger parameters the scene's
// animation graph would read. Renderers read the state and normalised time to pose
// the model; game code sets speed and parameters and plays states.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;     // a clip that does not loop holds its last pose
};

// One arrow of the animation graph: while layer 0 plays `from`, setting `trigger` moves it
// to `to` (from the start of that clip), as the graph of the controller would.
struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // grows past 1 as the state loops
    float length = 0.0f;
};

class Animator : public Cloneable<Animator> {
public:
    float speed = 1.0f;

    // The clips of the controller; a state plays the clip of the same name.
    std::vector<AnimationClip> clips;
    const AnimationClip* FindClip(const std::string& name) const;
    std::vector<AnimatorTransition> transitions;

    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const;
    // Reads and clears a trigger (what the animation graph does when it fires).
    bool ConsumeTrigger(const std::string& name);

    void Update() override;

private:
    struct Layer {
        std::string state;
        float normalizedTime = 0.0f;
    };
    std::vector<Layer> layers_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
};

}  // namespace engine
