#pragma once
// The emoji entity system: once per frame, every visitor's emoji controller decides whether
// its visitor shows a bubble.

#include "engine/EntitySystem.h"

class GuestEmojiSystem : public engine::EntitySystem {
public:
    void OnUpdate() override;
};
