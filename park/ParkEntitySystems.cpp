/*
 * Registers its owned systems with the engine: those added before Awake wait for it, later ones
 * join at once.
 */
#include "park/ParkEntitySystems.h"

#include "engine/Engine.h"

void ParkEntitySystems::Add(std::unique_ptr<engine::EntitySystem> system) {
    if (!system) return;
    if (running_) engine::Engine::Current().AddSystem(system.get());
    systems_.push_back(std::move(system));
}

void ParkEntitySystems::Awake() {
    running_ = true;
    for (auto& system : systems_) engine::Engine::Current().AddSystem(system.get());
}

void ParkEntitySystems::OnDestroy() {
    // The engine can be gone already at shutdown; Current is then not called.
    if (!running_ || !engine::Engine::HasCurrent()) return;
    for (auto& system : systems_) engine::Engine::Current().RemoveSystem(system.get());
    running_ = false;
}
