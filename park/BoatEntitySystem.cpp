/*
 * Walks the boat registry each update and passes over boats whose isActive is off.
 */
#include "park/BoatEntitySystem.h"

#include "engine/EntityRegistry.h"
#include "park/Boat.h"

void BoatEntitySystem::OnUpdate() {
    engine::EntityRegistry<Boat>::ForEach([](Boat& b) {
        if (b.isActive) b.EntityUpdate();
    });
}
