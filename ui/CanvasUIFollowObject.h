#pragma once
// Keeps a screen-canvas element over an object in the park (a label over a ride, a
// pointer over a tutorial target), placed after the camera has moved each frame.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

class CanvasUIFollowObject : public engine::Component {
public:
    engine::Ref<engine::RectTransform> targetCanvas;  // the rectangle the position is measured in
    engine::Ref<engine::Transform> objectToFollow;
    engine::Ref<engine::RectTransform> targetUI;
    // The height of the canvas's origin as a share of its height (0.5: the centre).
    float yPos = 0.5f;
    engine::Ref<engine::Camera> worldCamera;  // empty: the main camera

    void LateUpdate() override { UpdatePosition(); }

    void SetTarget(engine::Transform* t, engine::RectTransform* canvas);
    void UpdatePosition();
};
