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
    // `coarse`: fewer sides, for a part only a few pixels across, where the extra sides
    // cost the rasteriser set-up but change no pixel (the box, prism and plane are as fine).
    static MeshData Build(Primitive primitive, bool coarse = false);
};

}  // namespace desktop
