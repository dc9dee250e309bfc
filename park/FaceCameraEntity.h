#pragma once
// A world-space label or sign that turns to face the main camera every frame (upright
// when use_Y_only). Objects carrying it stay active all the time.

#include <string>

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
};
