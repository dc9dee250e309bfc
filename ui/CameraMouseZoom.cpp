/*
 * Scrolling changes the field of view within limits copied from the last announced focus object
 * that has a CenterPointFocus. Other objects leave the limits as they were.
 */
#include "ui/CameraMouseZoom.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/CenterPointFocus.h"
#include "rewards/SkinsPanel.h"
#include "ui/CameraFocus.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

void CameraMouseZoom::Awake() {
    rig_ = gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
    focusTarget_ = CameraFocus::onFocusTarget.Subscribe([this](engine::GameObject* obj) {
        if (!obj) return;
        if (auto* cp = obj->GetComponent<CenterPointFocus>()) {
            minZoom = cp->minZoom;
            maxZoom = cp->maxZoom;
        }
    });
}

void CameraMouseZoom::OnMouseScroll(float axis) {
    if (SkinsPanel::IsSkinsSelecting() || !rig_ || !rig_->m_Camera) return;
    engine::Camera* cam = rig_->m_Camera.get();
    // At the default speed and a 0.02 s frame the step is 4.
    float step = 400.0f * perspectiveZoomSpeed * engine::Time::deltaTime();
    // A positive axis narrows the view, which zooms in.
    cam->fieldOfView = std::clamp(cam->fieldOfView + (axis > 0 ? -step : step), minZoom, maxZoom);
}
