#include "park/FaceCameraEntity.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void FaceCameraEntity::EntityUpdate() {
    if (!camT) {
        m_camera = engine::Camera::main();
        if (m_camera) camT = m_camera->transform();
    }
    engine::Transform* cam = camT.get();
    if (!cam) return;
    if (use_Y_only) {
        transform()->SetRotation(engine::Transform::Euler({0.0f, cam->eulerAngles().y, 0.0f}));
    } else {
        transform()->SetRotation(cam->rotation());
    }
}
