/*
 * Uploads each primitive once in a fine and a coarse version, then lets a draw pair that fixed
 * geometry with a range of a shared instance buffer. Init must run with a GL context current
 * before Bind is used.
 */
#include "app/desktop/render/MeshCache.h"

#include "app/desktop/render/Gl.h"
#include "app/desktop/render/PrimitiveMeshes.h"

namespace desktop {

MeshCache::~MeshCache() {
    for (auto& detail : meshes_) {
        for (Mesh& m : detail) Release(m);
    }
}

void MeshCache::Release(Mesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
}

void MeshCache::Init() {
    // The primitives are walked twice, fine then coarse: were there 10, i = 13 would be primitive
    // 3, coarse.
    for (int i = 0; i < kPrimitiveCount * 2; ++i) {
        const bool coarse = i >= kPrimitiveCount;
        MeshData data = PrimitiveMeshes::Build(static_cast<Primitive>(i % kPrimitiveCount), coarse);
        Mesh& m = meshes_[i % kPrimitiveCount][coarse ? 1 : 0];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.positions.size() * sizeof(glm::vec3)),
                     data.positions.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        glGenBuffers(1, &m.indices);
        // The vertex array remembers this binding, so Bind needn't set the indices again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
        // A divisor of 1 advances these once per instance; their pointers wait for Bind, which
        // knows the buffer.
        for (GLuint a = 1; a <= 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void MeshCache::Bind(Primitive p, unsigned instanceBuffer, size_t firstInstance, bool coarse) const {
    const Mesh& m = meshes_[static_cast<int>(p)][coarse ? 1 : 0];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The first instance is applied as a byte offset in the pointers, because OpenGL 3.3 has no
    // base-instance draw.
    const size_t base = firstInstance * sizeof(Instance);
    // A matrix attribute takes four locations, one per column: column 2 goes to location 3, 32
    // bytes into the instance.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
}

}  // namespace desktop
