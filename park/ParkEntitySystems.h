#pragma once
// Holds the game scene's entity systems and runs them with the engine for as long as the
// scene lives (added when this object wakes, removed when it is destroyed).

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EntitySystem.h"

class ParkEntitySystems : public engine::Component {
public:
    // Systems run in the order added.
    void Add(std::unique_ptr<engine::EntitySystem> system);
    const std::vector<std::unique_ptr<engine::EntitySystem>>& systems() const { return systems_; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<engine::EntitySystem>> systems_;
    bool running_ = false;
};
