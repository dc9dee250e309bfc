#pragma once
// A chest box floating by the park as the world places it: its place in the world's list
// and the island whose spot it floats by. The chest (rewards/Floating_Chest_Box) is one;
// the park never includes it.

#include "engine/Component.h"

class IFloatingChest : public engine::Component {
public:
    int boxIndex = 0;  // its place in the world's box list, set by the world

    // Floats by this island's spot, when it has one.
    virtual void MoveToIsland(int island) = 0;
};
