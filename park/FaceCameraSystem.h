#pragma once
// The label entity system: once per frame, every camera-facing label turns.

#include "engine/EntitySystem.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

class FaceCameraSystem : public engine::EntitySystem {
public:
    void OnUpdate() override;

private:
    engine::Ref<engine::Camera> camera_;  // the main camera, looked up once (the lookup walks the scene)
};
