#pragma once
// A box of `size` around `center` (local space), turned and scaled with its object: the
// ray is taken into the object's local space, so any rotation and scale of the object and
// its parents is exact.

#include <glm/vec3.hpp>

#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
