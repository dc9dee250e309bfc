/*
 * Touch events set the countdown and the permission to turn, while skin focus events start and
 * stop the routine that reads them. An object starts it and null stops it. Each frame the routine
 * either counts down or turns the camera about the rig's target.
 */
#include "ui/CameraIdle.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "rewards/SkinsPanel.h"
#include "ui/CameraTouch.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

void CameraIdle::Awake() {
    rig_ = gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
    subscriptions_.push_back(CameraTouch::onTouch.Subscribe([this](bool touching) {
        if (touching) {
            // A new touch restarts the full wait.
            currentIdleTimer = selfRotateTimer;
            isAutoRotateAble = false;
        } else {
            isAutoRotateAble = true;
        }
    }));
    subscriptions_.push_back(SkinsPanel::onFocus.Subscribe([this](engine::Object* obj) {
        if (obj) {
            StartRoutine(kIdle, IdleRoutine());
        } else {
            StopRoutine(kIdle);
        }
    }));
}

engine::Routine CameraIdle::IdleRoutine() {
    while (true) {
        const float dt = engine::Time::deltaTime();
        if (currentIdleTimer > 0) {
            // Stops at zero, which lets the turning branch run from the next frame on.
            currentIdleTimer = std::max(0.0f, currentIdleTimer - dt);
        } else if (autoRotateOnIdle && isAutoRotateAble && rig_ && rig_->target) {
            transform()->RotateAround(rig_->target->position(), {0, 1, 0}, autoRotateSpeed * dt);
        }
        co_await engine::NextFrame{};
    }
}
