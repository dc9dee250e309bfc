#pragma once
// Poses its object from the clip its animator plays: each clip is a list of local poses
// at fractions of the clip, blended smoothly between keys. A clip that does not loop
// holds its last pose once it has played. Posed in LateUpdate, after the animator's time
// has moved on in Update.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Animator;

struct TransformKey {
    float time = 0.0f;  // 0..1 of the clip
    glm::vec3 localPosition{0.0f};
    glm::vec3 localEuler{0.0f};  // degrees
};

struct TransformClip {
    std::string name;                // the animator state that plays it
    std::vector<TransformKey> keys;  // by time
};

class TransformAnimation : public Cloneable<TransformAnimation> {
public:
    Ref<Animator> animator;  // empty: the animator on the same object
    std::vector<TransformClip> clips;

    void Awake() override;
    void LateUpdate() override;

    // The pose of a clip at a fraction of it (held to 0..1).
    static TransformKey Sample(const TransformClip& clip, float t);
};

}  // namespace engine
