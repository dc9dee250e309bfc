#pragma once
// The floating chest boxes of a world: one box per spot number (as many as the island with
// the most spots has), each knowing its spot by every island, hidden until the save or the
// box timer shows it. A box is tapped through its "Chest" collider.

#include <vector>

namespace engine {
class Transform;
}
class World;

class ChestBoxBuilder {
public:
    // spotsByIsland[i] are island i's spots, in order.
    static void Build(World& world, const std::vector<std::vector<engine::Transform*>>& spotsByIsland);
};
