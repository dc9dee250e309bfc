#pragma once
// A system that walks every live component of one kind once per frame (step 3 of
// the frame), instead of each component updating itself.

namespace engine {

class EntitySystem {
public:
    virtual ~EntitySystem() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace engine
