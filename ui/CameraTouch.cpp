/*
 * A drag turns the camera about the rig's target and two fingers zoom it. OnTouch also records the
 * drag's speed and direction, and after the release Update uses them to let the turn run out.
 * OnTouchBegin cancels a turn still running, and onTouch tells listeners when touching starts and
 * ends.
 */
#include "ui/CameraTouch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "park/CenterPointFocus.h"
#include "rewards/SkinsPanel.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

namespace {
// The mouse's horizontal axis: pixels moved this frame, scaled like a platform axis.
constexpr float kMouseAxisPerPixel = 0.1f;
}  // namespace

void CameraTouch::Awake() {
    rig_ = gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
    defaultPoint_ = CenterPointFocus::setCenterPointPosition.Subscribe([this](CenterPointFocus* cp) {
        if (!cp) return;
        minZoom = cp->minZoom;
        maxZoom = cp->maxZoom;
        if (rig_ && rig_->m_Camera) rig_->m_Camera->fieldOfView = cp->maxZoom;
    });
}

void CameraTouch::OnTouchBegin() {
    // Stops the run-out of an earlier drag as soon as a new touch begins.
    rotateDir = 0;
    onTouch.Invoke(true);
}

void CameraTouch::OnTouch(int touchCount) {
    if (touchCount == 0) {
        isTouch = false;
        // A negative value means no earlier distance, so the next pinch starts without a jump in
        // zoom.
        lastPinch_ = -1.0f;
        onTouch.Invoke(false);
        return;
    }
    isTouch = true;
    // Without touches the mouse stands in for a finger.
    float d = engine::Input::TouchCount() > 0
                  ? engine::Input::GetTouch(0).deltaPosition.x
                  : engine::Engine::Current().input().mouseDelta().x * kMouseAxisPerPixel;
    engine::Transform* target = rig_ ? rig_->target.get() : nullptr;
    if (target && d != 0.0f) {
        transform()->RotateAround(target->position(), {0, 1, 0}, d * rotateSpeed * engine::Time::deltaTime());
        // Tests the power of the previous movement, before the next line replaces it. With a
        // rotateSpeed of 10, that movement must have exceeded 8 for the turn to run on.
        if (smoothRotatePower < -40.0f) rotateDir = d < 0 ? 1 : 2;
        // Kept negative; Update raises it towards zero, and the direction lives in rotateDir.
        smoothRotatePower = -0.5f * rotateSpeed * std::abs(d);
        noLerpTimer = 0.0f;
    }
    if (engine::Input::TouchCount() == 2 && !SkinsPanel::IsSkinsSelecting() && rig_ && rig_->m_Camera) {
        float distance =
            glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
        if (lastPinch_ >= 0) {
            engine::Camera* cam = rig_->m_Camera.get();
            // Fingers closing from 200 to 180 add 20 times the zoom speed, widening the view.
            cam->fieldOfView = std::clamp(cam->fieldOfView + (lastPinch_ - distance) * perspectiveZoomSpeed,
                                          minZoom, maxZoom);
        }
        lastPinch_ = distance;
    } else {
        lastPinch_ = -1.0f;
    }
}

void CameraTouch::Update() {
    engine::Transform* target = rig_ ? rig_->target.get() : nullptr;
    if (!target || isTouch || rotateDir <= 0) return;
    const float dt = engine::Time::deltaTime();
    // Grows during the run-out, so the slowing gets stronger with time.
    noLerpTimer += 2.0f * dt;
    if (smoothRotatePower < -0.1f) {
        smoothRotatePower += smoothRotateSpeed * dt * noLerpTimer;
        // Matches the sign of the drag: 1 stands for a negative movement, 2 for a positive one.
        float sign = rotateDir == 1 ? -1.0f : 1.0f;
        transform()->RotateAround(target->position(), {0, 1, 0}, sign * std::abs(smoothRotatePower) * dt);
    } else {
        rotateDir = 0;
    }
}
