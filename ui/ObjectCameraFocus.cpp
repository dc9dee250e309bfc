/*
 * Moves the object towards a target a step per Update; a new GlideTo replaces the target and
 * restarts the timer.
 */
#include "ui/ObjectCameraFocus.h"

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"

void ObjectCameraFocus::GlideTo(glm::vec3 end, float seconds) {
    endPos = end;
    lerpTimer = seconds;
    currentLerpTimer = 0.0f;
}

void ObjectCameraFocus::Update() {
    if (!gliding()) return;
    currentLerpTimer += engine::Time::deltaTime() / lerpTimer;
    float t = lerpCurve.Evaluate(currentLerpTimer / lerpTimer);
    transform()->SetPosition(glm::mix(transform()->position(), endPos, glm::clamp(t, 0.0f, 1.0f)));
    // Lands exactly on the target when this step ends the glide.
    if (!gliding()) transform()->SetPosition(endPos);
}
