/*
 * Casts rays by asking the registered colliders one after another. Both queries normalise the ray
 * first and skip colliders that are inactive or outside the layer mask. RaycastAll returns its
 * hits nearest first; Raycast keeps the closest and leaves the caller's hit untouched on a miss.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// The ray with a unit direction, or false when it has none to speak of.
bool Normalised(const Ray& in, float maxDistance, Ray& out) {
    // NaN needs its own test because NaN < 0 is false. An infinite distance passes.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    float len = glm::length(in.direction);
    if (!std::isfinite(len) || len < 1e-12f || !std::isfinite(in.origin.x) || !std::isfinite(in.origin.y) ||
        !std::isfinite(in.origin.z)) {
        Debug::LogError("Physics: a ray needs a finite origin and a non-zero direction");
        return false;
    }
    out.origin = in.origin;
    out.direction = in.direction / len;
    return true;
}

bool InMask(const Collider& c, int layerMask) {
    int layer = c.gameObject()->layer();
    // The range is checked first because shifting by a negative count, or by 32 or more, is
    // undefined. Layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    Ray r;
    if (!Normalised(ray, maxDistance, r)) return hits;
    EntityRegistry<Collider>::ForEach([&](const Collider& c) {
        if (!c.isActiveAndEnabled() || !InMask(c, layerMask)) return;
        RaycastHit hit;
        if (c.Raycast(r, maxDistance, hit)) hits.push_back(hit);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    Ray r;
    if (!Normalised(ray, maxDistance, r)) return false;
    bool found = false;
    RaycastHit best;
    EntityRegistry<Collider>::ForEach([&](const Collider& c) {
        if (!c.isActiveAndEnabled() || !InMask(c, layerMask)) return;
        RaycastHit h;
        // The best distance so far limits the next cast: after a hit at 4, later colliders are
        // asked only up to 4. On a tie the first one found stays.
        if (c.Raycast(r, found ? best.distance : maxDistance, h) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    });
    if (found) hit = best;
    return found;
}

}  // namespace engine
