#include "engine/BoxCollider.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RaycastHit.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 toWorld = transform() ? transform()->localToWorldMatrix() : glm::mat4(1.0f);
    const glm::mat3 linear(toWorld);
    if (std::abs(glm::determinant(linear)) < 1e-12f) return false;  // flattened to nothing
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The same parameter t walks both rays, so a local t is the world distance.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::mat3(toLocal) * ray.direction;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 lo = center - half, hi = center + half;

    bool inside = true;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (o[axis] < lo[axis] || o[axis] > hi[axis]) inside = false;
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;  // parallel and outside the slab
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            face = axis;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (inside || face < 0) return false;  // starts inside (or on) the box
    if (enter < 0.0f || enter > maxDistance) return false;

    glm::vec3 localNormal(0.0f);
    localNormal[face] = d[face] > 0.0f ? -1.0f : 1.0f;
    // Normals go through the inverse transpose so they stay perpendicular under scale.
    const glm::vec3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.gameObject = gameObject();
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = glm::normalize(n);
    return true;
}

}  // namespace engine
