#include "park/EntitySystem.h"

#include "engine/EntityRegistry.h"
#include "engine/ParticleSystem.h"
#include "park/Visitor.h"

void EntitySystem::OnUpdate() {
    const Visitor::Frame frame = Visitor::Frame::Current();
    // A step's cost is mostly waiting for memory (the visitor, its handles, three
    // transforms), so each stage of that is started a few visitors early.
    engine::EntityRegistry<Visitor>::ForEachAhead([&frame](Visitor& v, const auto& ahead) {
        if (const Visitor* far = ahead(8)) far->PrefetchFields();
        if (const Visitor* near = ahead(4)) near->PrefetchParts();
        if (v.isActive) v.SystemStep(frame);
    });
    engine::ParticleSystem::AdvanceDriven(frame.deltaTime);
}
