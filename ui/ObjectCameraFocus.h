#pragma once
// The moving pivot of a camera glide: eases itself towards an end position.

#include <glm/vec3.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class ObjectCameraFocus : public engine::Component {
public:
    glm::vec3 endPos{0.0f};
    float lerpTimer = 2.0f;
    float currentLerpTimer = 0.0f;
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Starts a glide from where the pivot stands to `end` over `seconds`.
    void GlideTo(glm::vec3 end, float seconds);
    bool gliding() const { return currentLerpTimer < lerpTimer; }
    void Update() override;
};
