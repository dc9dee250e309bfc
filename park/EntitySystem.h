#pragma once
// The visitor entity system: once per frame, every active visitor's shadow step, then
// its move and hop.

#include "engine/EntitySystem.h"

class EntitySystem : public engine::EntitySystem {
public:
    void OnUpdate() override;

    // From this many visitors on, the walk prefetches (about where a park's visitors and
    // their transforms outgrow a core's own cache).
    static constexpr int kPrefetchFrom = 1024;
};
