#pragma once
// The visitor entity system: once per frame, every active visitor's shadow step, then
// its move and hop.

#include "engine/EntitySystem.h"

class EntitySystem : public engine::EntitySystem {
public:
    void OnUpdate() override;
};
