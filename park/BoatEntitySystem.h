#pragma once
// The boat entity system: once per frame, every active boat drives.

#include "engine/EntitySystem.h"

class BoatEntitySystem : public engine::EntitySystem {
public:
    void OnUpdate() override;
};
