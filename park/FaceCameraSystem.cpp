#include "park/FaceCameraSystem.h"

#include "engine/EntityRegistry.h"
#include "park/FaceCameraEntity.h"

void FaceCameraSystem::OnUpdate() {
    engine::EntityRegistry<FaceCameraEntity>::ForEach([](FaceCameraEntity& label) { label.EntityUpdate(); });
}
