#pragma once
// A world-space label or sign that turns to face the main camera every frame (upright
// when use_Y_only). Objects carrying it stay active all the time.

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/EntityComponent.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class FaceCameraEntity : public engine::EntityComponent<FaceCameraEntity> {
public:
    bool use_Y_only = false;
    engine::Ref<engine::Transform> camT;
    engine::Ref<engine::Camera> m_camera;
    std::string DisplayAllOfIt;  // an editor note

    void EntityUpdate();
    // With the camera's rotation and its upright (yaw only) form worked out once per frame
    // for every label.
    void EntityUpdate(const glm::quat& full, const glm::quat& upright);

    // The main camera's transform, found on first use.
    engine::Transform* CameraTransform();
    static glm::quat Upright(const glm::quat& cameraRotation);

private:
    // What was set last: a label whose camera and parent stand still needs no new turn.
    glm::quat lastTarget_{0, 0, 0, 0};
    glm::quat lastParent_{0, 0, 0, 0};
};
