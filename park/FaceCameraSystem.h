#pragma once
// The label entity system: once per frame, every camera-facing label turns.

#include "engine/EntitySystem.h"

class FaceCameraSystem : public engine::EntitySystem {
public:
    void OnUpdate() override;
};
