/*
 * Held arrows build up a signed power that sets the turning speed, and releasing the keys clears
 * it.
 */
#include "ui/CameraKeyboardRotate.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

void CameraKeyboardRotate::Awake() {
    rig_ = gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
}

void CameraKeyboardRotate::OnKeyboardPress(engine::KeyCode key) {
    const float dt = engine::Time::deltaTime();
    if (key == engine::KeyCode::RightArrow) currentRotatePower -= dt;
    if (key == engine::KeyCode::LeftArrow) currentRotatePower += dt;
    // Holding left for one second gives 1, and from two seconds on the default cap holds it at 2.
    currentRotatePower = std::clamp(currentRotatePower, -maxRotatePower, maxRotatePower);
    engine::Transform* target = rig_ ? rig_->target.get() : nullptr;
    if (target)
        transform()->RotateAround(target->position(), {0, 1, 0}, currentRotatePower * rotateSpeed * dt);
}
