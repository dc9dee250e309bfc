/*
 * Copies rotation and leaves position alone, so the object stays parallel to the camera's view
 * plane.
 */
#include "ui/UIFaceCamera.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

void UIFaceCamera::LateUpdate() {
    engine::Camera* camera = camera_.get();
    if (!camera) {
        camera = engine::Camera::main();
        camera_ = camera;
    }
    if (camera) transform()->SetRotation(camera->transform()->rotation());
}
