#include "park/FaceCameraSystem.h"

#include "engine/Camera.h"
#include "engine/EntityRegistry.h"
#include "engine/GameObject.h"
#include "park/FaceCameraEntity.h"

void FaceCameraSystem::OnUpdate() {
    // Every label faces the same camera: its turn is worked out once.
    if (!camera_) camera_ = engine::Camera::main();
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    const glm::quat full = camera->transform()->rotation();
    const glm::quat upright = FaceCameraEntity::Upright(full);
    engine::EntityRegistry<FaceCameraEntity>::ForEach([&](FaceCameraEntity& label) {
        if (label.CameraTransform()) label.EntityUpdate(full, upright);
    });
}
