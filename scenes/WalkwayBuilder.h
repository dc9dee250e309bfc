#pragma once
// The paved footpaths the player sees: slabs laid along the path network's walkways,
// branches, queue lanes and pier ways wherever they cross an island's grass. Looks only:
// the slabs have no colliders and nothing reads them. Stretches on a ride's plaza, out
// on the water (piers and bridges have decks of their own) and the boats' routes are left
// out.

namespace engine {
class Transform;
}
struct PathNetwork;
struct WorldLayout;

class WalkwayBuilder {
public:
    // The plaza a built ride stands on reaches this far round it.
    static constexpr float kPlazaRadius = 5.3f;

    // Lays island `island`'s slabs under a "Walkways" object of its transform.
    static void Build(const WorldLayout& layout, const PathNetwork& network, int island,
                      engine::Transform* islandTransform);
};
