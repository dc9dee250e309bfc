#include "park/EntitySystem.h"

#include "engine/EntityRegistry.h"
#include "engine/ParticleSystem.h"
#include "park/Visitor.h"

void EntitySystem::OnUpdate() {
    const Visitor::Frame frame = Visitor::Frame::Current();
    // In a big park a step's cost is mostly waiting for memory (the visitor, three
    // transforms, its path sample), so each stage of that is started a few visitors early.
    // A small park stays in the cache from frame to frame, and there the prefetches would
    // only cost their instructions.
    if (engine::EntityRegistry<Visitor>::Count() < kPrefetchFrom) {
        engine::EntityRegistry<Visitor>::ForEach([&frame](Visitor& v) {
            if (v.isActive) v.SystemStep(frame);
        });
    } else {
        engine::EntityRegistry<Visitor>::ForEachAhead([&frame](Visitor& v, const auto& ahead) {
            if (const Visitor* far = ahead(8)) far->PrefetchFields();
            if (const Visitor* near = ahead(4)) near->PrefetchParts();
            if (v.isActive) v.SystemStep(frame);
        });
    }
    engine::ParticleSystem::AdvanceDriven(frame.deltaTime);
}
