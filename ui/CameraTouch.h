#pragma once
// Drag to turn the camera about its target (with inertia after a fast drag), pinch to
// zoom within the current focus point's limits.

#include "engine/Component.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "ui/CameraResponses.h"

class Camera_PitchZoom_DragRotate;

class CameraTouch : public engine::Component, public ICameraTouchResponse {
public:
    using OnTouchEvent = engine::StaticEvent<bool>;

    float perspectiveZoomSpeed = 0.5f;
    float minZoom = 10.0f;
    float maxZoom = 30.0f;
    float smoothRotateSpeed = 10.0f;
    float rotateSpeed = 10.0f;
    float noLerpTimer = 0.0f;
    bool isTouch = false;
    int rotateDir = 0;  // 0 none, 1 after a leftward drag, 2 after a rightward drag
    float smoothRotatePower = 0.0f;

    static inline OnTouchEvent onTouch{"CameraTouch.onTouch"};

    void Awake() override;
    void Update() override;
    void OnTouch(int touchCount) override;
    void OnTouchBegin() override;

private:
    Camera_PitchZoom_DragRotate* rig_ = nullptr;
    float lastPinch_ = -1.0f;
    engine::Subscription defaultPoint_;
};
