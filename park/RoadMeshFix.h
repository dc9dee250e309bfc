#pragma once
// Rebuilds the road mesh of a path when the scene starts, if the path object carries a
// road-mesh generator; without one it does nothing (the park draws its paths itself).

#include "engine/Component.h"

class RoadMeshFix : public engine::Component {
public:
    void Awake() override;
};
