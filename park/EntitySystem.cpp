#include "park/EntitySystem.h"

#include "engine/EntityRegistry.h"
#include "park/Visitor.h"

void EntitySystem::OnUpdate() {
    const Visitor::Frame frame = Visitor::Frame::Current();
    engine::EntityRegistry<Visitor>::ForEach([&frame](Visitor& v) {
        if (v.isActive) v.SystemStep(frame);
    });
}
