/*
 * Paves an island's paths with short flat slabs. Build takes the network's segments that belong to
 * the island, cuts each into equal steps and lays a slab per step, turned along the path. WidthOf
 * decides which kinds are paved and how wide, and OnOpenGround drops slabs that would lie off the
 * grass or on a ride's plaza. Path points are relative to the island's centre, while the ground
 * test works in world space.
 */
#include "scenes/WalkwayBuilder.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "scenes/PathNetwork.h"
#include "scenes/WorldLayout.h"

namespace {

constexpr float kSlab = 1.0f;  // the longest slab along a path
const glm::vec4 kPaving{0.85f, 0.8f, 0.7f, 1.0f};

// Zero means no paving: Build skips such segments, which is how boat routes stay bare.
float WidthOf(PathNetwork::Kind kind) {
    switch (kind) {
        case PathNetwork::Kind::walkway:
            return 1.8f;
        case PathNetwork::Kind::lane:
            return 1.1f;
        case PathNetwork::Kind::branch:
        case PathNetwork::Kind::exit:
        case PathNetwork::Kind::crossing:
        case PathNetwork::Kind::pier:
            return 1.4f;
        case PathNetwork::Kind::boat:
            break;
    }
    return 0.0f;
}

// On some island's grass, and not on a ride's plaza (world space).
bool OnOpenGround(const WorldLayout& layout, glm::vec3 at) {
    bool onGrass = false;
    for (const WorldLayout::Island& island : layout.islands) {
        glm::vec3 local = at - island.center;
        float fromCentre = glm::length(glm::vec2(local.x, local.z));
        // The outer 4 percent of the radius stays free: on an island of radius 50, paving ends 48
        // from the centre. Height is ignored here and in the plaza test.
        if (fromCentre < island.radius * 0.96f) onGrass = true;
        for (const WorldLayout::Structure& s : island.structures) {
            if (s.kind != WorldLayout::Kind::ride && s.kind != WorldLayout::Kind::coaster) continue;
            glm::vec3 d = local - s.at;
            // A plaza overrules grass, so this returns at once, whatever the islands checked
            // before it gave.
            if (glm::length(glm::vec2(d.x, d.z)) < WalkwayBuilder::kPlazaRadius) return false;
        }
    }
    return onGrass;
}

}  // namespace

void WalkwayBuilder::Build(const WorldLayout& layout, const PathNetwork& network, int island,
                           engine::Transform* islandTransform) {
    using engine::GameObject;
    GameObject* folder = GameObject::Create("Walkways", islandTransform);
    const glm::vec3 centre = layout.islands[static_cast<size_t>(island)].center;
    int count = 0;
    for (const PathNetwork::Segment& s : network.segments) {
        const float width = WidthOf(s.kind);
        if (s.island != island || width <= 0.0f) continue;
        const float length = s.path.length();
        // Rounding up keeps each step within kSlab: a path of 3.4 gives 4 pieces of 0.85. The
        // minimum of one avoids dividing by zero on an empty path, whose single piece is then
        // dropped for having no length.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / kSlab)));
        const float step = length / static_cast<float>(pieces);
        for (int k = 0; k < pieces; ++k) {
            glm::vec3 a =
                s.path.GetPointAtDistance(step * static_cast<float>(k), engine::EndOfPathInstruction::Stop);
            // Rounding can put the last distance slightly past the end; Stop holds it at the end
            // point instead of wrapping round to the start.
            glm::vec3 b = s.path.GetPointAtDistance(step * static_cast<float>(k + 1),
                                                    engine::EndOfPathInstruction::Stop);
            glm::vec3 mid = (a + b) * 0.5f;
            glm::vec3 d = b - a;
            // Adding the centre turns the midpoint into world space for the test. Only the
            // midpoint counts, so a slab is laid or left out as a whole.
            if (glm::length(d) < 1e-3f || !OnOpenGround(layout, centre + mid)) continue;
            // The counter runs on across segments and rises only for slabs really laid, so the
            // names are unique and without gaps.
            GameObject* slab = GameObject::Create("Slab" + std::to_string(count++), &folder->transform());
            slab->transform().SetLocalPosition({mid.x, 0.0f, mid.z});
            // The slab's length lies along its z axis, so the yaw is measured from +z: a step
            // towards +x gives atan2(1, 0), or 90 degrees.
            slab->transform().SetLocalEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
            auto* visual = slab->AddComponent<engine::MeshVisual>();
            visual->model = "walkway";
            visual->color = kPaving;
            // A little longer than the step, so slabs meet on a curve.
            visual->size = {width, 1.0f, glm::length(d) + width * 0.3f};
        }
    }
}
