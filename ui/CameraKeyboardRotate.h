#pragma once
// Arrow keys turn the camera about its target, speeding up while held.

#include "engine/Component.h"
#include "ui/CameraResponses.h"

class Camera_PitchZoom_DragRotate;

class CameraKeyboardRotate : public engine::Component, public ICameraKeyboardResponse {
public:
    float currentRotatePower = 0.0f;
    float maxRotatePower = 2.0f;
    float rotateSpeed = 10.0f;

    void Awake() override;
    void OnKeyboardPress(engine::KeyCode key) override;
    void OnKeyboardUp() override { currentRotatePower = 0.0f; }

private:
    Camera_PitchZoom_DragRotate* rig_ = nullptr;
};
