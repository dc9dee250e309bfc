#pragma once
// Fills the park with visitors at start so it does not open empty.

#include "engine/Component.h"
#include "engine/Subscription.h"

class World;

class PrewarmSpawn : public engine::Component {
public:
    World* world = nullptr;

    void Awake() override;
    void OnWorldSpawn(World* w);

private:
    engine::Subscription worldSpawned_;
};
