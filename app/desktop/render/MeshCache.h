#pragma once
// The primitives on the GPU: one vertex array per primitive, with per-instance
// attributes (a model matrix and a colour) read from a shared instance buffer.

#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/render/Primitive.h"

namespace desktop {

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    void Init();
    // Binds the primitive's vertex array (its fine or its coarse mesh) with its instance
    // attributes starting at `firstInstance` of `instanceBuffer`.
    void Bind(Primitive p, unsigned instanceBuffer, size_t firstInstance, bool coarse = false) const;
    int IndexCount(Primitive p, bool coarse = false) const {
        return meshes_[static_cast<int>(p)][coarse ? 1 : 0].indexCount;
    }

private:
    struct Mesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
    };
    static void Release(Mesh& m);
    Mesh meshes_[kPrimitiveCount][2];  // fine, coarse
};

}  // namespace desktop
