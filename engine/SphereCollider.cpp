/*
 * Places a sphere in the world from its local centre and radius and tests rays against it. Raycast
 * solves a quadratic for the nearer crossing, expects a unit-length direction, and writes to hit
 * only when it returns true.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"

namespace engine {

glm::vec3 SphereCollider::WorldCenter() const {
    return transform() ? transform()->TransformPoint(center) : center;
}

float SphereCollider::WorldRadius() const {
    glm::vec3 s = transform() ? glm::abs(transform()->lossyScale()) : glm::vec3(1.0f);
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::vec3 c = WorldCenter();
    const float r = WorldRadius();
    // Written this way round so that a NaN radius is refused too.
    if (!(r > 0.0f)) return false;
    // |o + t d - c| = r with |d| = 1: t^2 + 2 b t + k = 0.
    const glm::vec3 m = ray.origin - c;
    const float b = glm::dot(m, ray.direction);
    const float k = glm::dot(m, m) - r * r;
    if (k <= 0.0f) return false;  // starts inside or on the surface
    if (b > 0.0f) return false;   // outside and moving away
    const float disc = b * b - k;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. From (0, 0, -5) along +z at a unit sphere around the
    // origin: b = -5, k = 24, disc = 1, t = 4.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.gameObject = gameObject();
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c) / r;
    return true;
}

}  // namespace engine
