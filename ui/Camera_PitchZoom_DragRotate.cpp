/*
 * Polls the arrow keys and the scroll wheel each frame and passes them, with the stored touch
 * count, to the responders Awake found on the same object; a responder that isn't there is
 * skipped. The touch count isn't polled here: IsTouching sets it when a press or release is
 * reported, and Update repeats it to the touch responder every frame, zero included.
 */
#include "ui/Camera_PitchZoom_DragRotate.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "ui/CameraFocus.h"
#include "ui/CameraKeyboardRotate.h"
#include "ui/CameraMouseZoom.h"
#include "ui/CameraTouch.h"

void Camera_PitchZoom_DragRotate::Awake() {
    if (!m_Camera) m_Camera = gameObject()->GetComponent<engine::Camera>();
    keyboard_ = gameObject()->GetComponent<CameraKeyboardRotate>();
    mouse_ = gameObject()->GetComponent<CameraMouseZoom>();
    touch_ = gameObject()->GetComponent<CameraTouch>();
    focusTarget_ = CameraFocus::onFocusTarget.Subscribe([this](engine::GameObject* obj) {
        // A null focus leaves the current target in place.
        if (obj) target = &obj->transform();
    });
}

void Camera_PitchZoom_DragRotate::OnDestroy() {
    focusTarget_.Reset();
}

void Camera_PitchZoom_DragRotate::Update() {
    bool left = engine::Input::GetKey(engine::KeyCode::LeftArrow);
    bool right = engine::Input::GetKey(engine::KeyCode::RightArrow);
    if (keyboard_) {
        if (left) keyboard_->OnKeyboardPress(engine::KeyCode::LeftArrow);
        if (right) keyboard_->OnKeyboardPress(engine::KeyCode::RightArrow);
        bool released = engine::Input::GetKeyUp(engine::KeyCode::LeftArrow) ||
                        engine::Input::GetKeyUp(engine::KeyCode::RightArrow);
        // Letting go of one arrow while the other is still held doesn't end the turn.
        if (released && !left && !right) keyboard_->OnKeyboardUp();
    }
    keysWereHeld_ = left || right;
    if (touch_) touch_->OnTouch(touchCount);
    float axis = engine::Input::MouseScrollDelta().y;
    if (mouse_ && axis != 0.0f) mouse_->OnMouseScroll(axis);
}

void Camera_PitchZoom_DragRotate::IsTouching(bool isTouch) {
    if (isTouch) {
        touchCount = engine::Input::TouchCount() + 1;
        if (touch_) touch_->OnTouchBegin();
    } else {
        touchCount = 0;
    }
}
