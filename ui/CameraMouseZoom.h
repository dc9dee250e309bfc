/*
 * Keeps its own copy of the zoom limits, refreshed through the focus subscription.
 */
#pragma once
// The mouse wheel zooms within the focus point's limits.

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "ui/CameraResponses.h"

class Camera_PitchZoom_DragRotate;

class CameraMouseZoom : public engine::Component, public ICameraMouseResponse {
public:
    float perspectiveZoomSpeed = 0.5f;
    // Both limits are fields of view and hold until a focus point replaces them.
    float minZoom = 10.0f;
    float maxZoom = 30.0f;

    void Awake() override;
    void OnMouseScroll(float axis) override;

private:
    Camera_PitchZoom_DragRotate* rig_ = nullptr;
    engine::Subscription focusTarget_;
};
