#pragma once
// Ray queries against the live colliders (enabled, on active objects).

#include <vector>

#include "engine/RaycastHit.h"

namespace engine {

struct Ray;

class Physics {
public:
    static constexpr int kAllLayers = ~0;

    // Every collider the ray enters within maxDistance, nearest first (equal distances keep
    // the registry's order). Only colliders whose object's layer is in layerMask count.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask = kAllLayers);
    // The nearest such hit; false (and `hit` untouched) when there is none.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = kAllLayers);
};

}  // namespace engine
