/*
 * Three abstract interfaces separate input from the components that react to it, so a component
 * implements just the kind it needs.
 */
#pragma once
// What the camera rig hands its responders each frame.

#include "engine/Input.h"

class ICameraTouchResponse {
public:
    virtual ~ICameraTouchResponse() = default;
    // CameraTouch takes a count of 0 as the release.
    virtual void OnTouch(int touchCount) = 0;
    virtual void OnTouchBegin() = 0;
};

class ICameraKeyboardResponse {
public:
    virtual ~ICameraKeyboardResponse() = default;
    virtual void OnKeyboardPress(engine::KeyCode key) = 0;
    virtual void OnKeyboardUp() = 0;
};

class ICameraMouseResponse {
public:
    virtual ~ICameraMouseResponse() = default;
    virtual void OnMouseScroll(float axis) = 0;
};
