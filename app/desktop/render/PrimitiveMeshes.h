#pragma once
// Vertex and index data of the primitives, built on the CPU. Positions only: the
// shader shades each face flat from the screen-space derivatives, which is the
// low-poly look and keeps the vertex data small.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "app/desktop/render/Primitive.h"

namespace desktop {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

class PrimitiveMeshes {
public:
    static MeshData Build(Primitive primitive);
};

}  // namespace desktop
