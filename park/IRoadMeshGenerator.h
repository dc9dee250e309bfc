#pragma once
// A road-mesh generator on a path object: rebuilds its mesh from the current curve.

class IRoadMeshGenerator {
public:
    virtual ~IRoadMeshGenerator() = default;
    virtual void TriggerUpdate() = 0;
};
