/*
 * Gives an object the main camera's rotation and skips the work while neither the camera nor the
 * parent has turned. The overload without arguments reads the camera itself; the other takes both
 * rotations ready made.
 */
#include "park/FaceCameraEntity.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

engine::Transform* FaceCameraEntity::CameraTransform() {
    if (!camT) {
        m_camera = engine::Camera::main();
        if (m_camera) camT = m_camera->transform();
    }
    return camT.get();
}

glm::quat FaceCameraEntity::Upright(const glm::quat& cameraRotation) {
    // Keeps only the turn about Y: angles of 30, 45 and 0 become 0, 45 and 0.
    return engine::Transform::Euler({0.0f, engine::Transform::ToEuler(cameraRotation).y, 0.0f});
}

void FaceCameraEntity::EntityUpdate() {
    engine::Transform* cam = CameraTransform();
    if (!cam) return;
    glm::quat full = cam->rotation();
    EntityUpdate(full, use_Y_only ? Upright(full) : full);
}

void FaceCameraEntity::EntityUpdate(const glm::quat& full, const glm::quat& upright) {
    const glm::quat& target = use_Y_only ? upright : full;
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    // The parent counts too, since its turn carries the label along. The starting values are no
    // valid rotations, so the first call sets the turn.
    if (target == lastTarget_ && parentRotation == lastParent_) return;
    t->SetRotation(target);
    lastTarget_ = target;
    lastParent_ = parentRotation;
}
