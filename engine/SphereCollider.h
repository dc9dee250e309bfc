#pragma once
// A sphere around `center` (local space). Under a non-uniform scale it stays a sphere,
// with the radius scaled by the largest of the three scale factors.

#include <glm/vec3.hpp>

#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
