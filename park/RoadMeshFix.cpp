/*
 * On Awake, asks the first component of this object that is an IRoadMeshGenerator to update, and
 * leaves further ones alone.
 */
#include "park/RoadMeshFix.h"

#include "engine/GameObject.h"
#include "park/IRoadMeshGenerator.h"

void RoadMeshFix::Awake() {
    for (const auto& c : gameObject()->components()) {
        if (auto* generator = dynamic_cast<IRoadMeshGenerator*>(c.get())) {
            generator->TriggerUpdate();
            return;
        }
    }
}
