#pragma once
// The base of the shapes that physics rays can hit. A collider takes part while it is
// enabled on an active object (it is in the collider registry from OnEnable to
// OnDisable), so switched-off or hidden objects are never hit. Its tag is its object's
// tag. Shapes are given in the object's local space and follow its transform: position,
// rotation and scale.

#include <string>

#include "engine/EntityComponent.h"

namespace engine {

struct Ray;
struct RaycastHit;

class Collider : public EntityComponent<Collider> {
public:
    const std::string& tag() const;

    // The ray's entry into this shape within maxDistance; false when it misses. The ray's
    // direction is unit length. A ray that starts inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other) = default;
};

}  // namespace engine
