/*
 * Generates triangle meshes for the unit-sized shapes. Build picks a generator and its side
 * counts; Lathe turns an outline around y and serves the cylinders, cones and, through Sphere, the
 * balls and domes, while Torus, Box, Prism and Plane place their points directly. They collect
 * into a Builder, whose Vertex returns the index that Triangle and Quad take, so points are added
 * before the faces that use them. Faces wind counter-clockwise seen from outside, and equal points
 * are not merged.
 */
#include "app/desktop/render/PrimitiveMeshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace desktop {
namespace {

constexpr float kPi = glm::pi<float>();

struct Builder {
    MeshData mesh;
    uint32_t Vertex(glm::vec3 p) {
        mesh.positions.push_back(p);
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b c d counter-clockwise
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// A solid of revolution around y: rings of (radius, y) from the bottom up, closed with
// flat caps where the first or last radius is not zero.
MeshData Lathe(const std::vector<glm::vec2>& profile, int segments) {
    Builder b;
    std::vector<std::vector<uint32_t>> rings;
    // An outline point becomes a full ring of vertices even at radius 0, where they coincide: the
    // quads touching such a ring keep one real triangle and one of zero area. A 16-sided cone thus
    // has 33 vertices: two rings and the centre of its base.
    for (glm::vec2 p : profile) {
        std::vector<uint32_t> ring;
        for (int i = 0; i < segments; ++i) {
            float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(b.Vertex({p.x * std::cos(a), p.y, p.x * std::sin(a)}));
        }
        rings.push_back(ring);
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            // The modulo joins the last side to the first without repeated seam vertices.
            int j = (i + 1) % segments;
            // Outward faces of a ring going counter-clockwise seen from above need this order.
            b.Quad(rings[r][i], rings[r + 1][i], rings[r + 1][j], rings[r][j]);
        }
    }
    if (profile.front().x > 0) {
        uint32_t c = b.Vertex({0, profile.front().y, 0});
        for (int i = 0; i < segments; ++i) b.Triangle(c, rings.front()[i], rings.front()[(i + 1) % segments]);
    }
    if (profile.back().x > 0) {
        uint32_t c = b.Vertex({0, profile.back().y, 0});
        // The ring order is reversed against the bottom cap so that this one faces up.
        for (int i = 0; i < segments; ++i) b.Triangle(c, rings.back()[(i + 1) % segments], rings.back()[i]);
    }
    return std::move(b.mesh);
}

MeshData Box() {
    Builder b;
    const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (glm::vec3 normal : n) {
        // Two axes spanning the face, ordered so the corners run counter-clockwise seen from outside.
        glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u must not be parallel to the normal or this product would vanish, so the top and bottom
        // take x and the other faces y. It makes u, v and the normal right-handed, which fixes the
        // winding.
        glm::vec3 v = glm::cross(normal, u);
        glm::vec3 c = normal * 0.5f;
        uint32_t a = b.Vertex(c - u * 0.5f - v * 0.5f);
        uint32_t bb = b.Vertex(c + u * 0.5f - v * 0.5f);
        uint32_t cc = b.Vertex(c + u * 0.5f + v * 0.5f);
        uint32_t d = b.Vertex(c - u * 0.5f + v * 0.5f);
        b.Quad(a, bb, cc, d);
    }
    return std::move(b.mesh);
}

MeshData Sphere(int segments, int rings, bool dome) {
    std::vector<glm::vec2> profile;
    // The dome starts at the equator: with 6 rings, r = 3 gives angle 0, so radius 0.5 at y 0, and
    // Lathe closes it with its flat cap. This needs an even ring count.
    int first = dome ? rings / 2 : 0;
    for (int r = first; r <= rings; ++r) {
        float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The cosine of a rounded quarter turn need not be exactly 0, and a tiny positive radius would
    // make Lathe cap the pole.
    profile.back().x = 0.0f;
    if (!dome) profile.front().x = 0.0f;
    return Lathe(profile, segments);
}

MeshData Torus(float ring, float tube, int segments, int sides) {
    Builder b;
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        for (int j = 0; j < sides; ++j) {
            float t = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            b.Vertex(dir * (ring + tube * std::cos(t)) + glm::vec3(0, tube * std::sin(t), 0));
        }
    }
    // Vertices were stored one tube circle after another, hence i * sides + j. Both indices wrap,
    // so the last strip joins the first in either direction.
    auto at = [&](int i, int j) { return static_cast<uint32_t>((i % segments) * sides + (j % sides)); };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
    return std::move(b.mesh);
}

MeshData Prism() {
    Builder b;
    const glm::vec3 tri[3] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0.5f, 0}};
    uint32_t f[3], k[3];
    for (int i = 0; i < 3; ++i) {
        f[i] = b.Vertex(tri[i] + glm::vec3(0, 0, 0.5f));
        k[i] = b.Vertex(tri[i] - glm::vec3(0, 0, 0.5f));
    }
    b.Triangle(f[0], f[1], f[2]);
    b.Triangle(k[0], k[2], k[1]);
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        b.Quad(f[i], k[i], k[j], f[j]);
    }
    return std::move(b.mesh);
}

MeshData Plane() {
    Builder b;
    uint32_t a = b.Vertex({-0.5f, 0, -0.5f});
    uint32_t c = b.Vertex({0.5f, 0, -0.5f});
    uint32_t d = b.Vertex({0.5f, 0, 0.5f});
    uint32_t e = b.Vertex({-0.5f, 0, 0.5f});
    // Runs counter-clockwise seen from above; the order a, c, d, e would face down.
    b.Quad(a, e, d, c);
    return std::move(b.mesh);
}

}  // namespace

MeshData PrimitiveMeshes::Build(Primitive primitive, bool coarse) {
    switch (primitive) {
        case Primitive::Box:
            return Box();
        case Primitive::Cylinder:
            return Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, coarse ? 8 : 16);
        case Primitive::Round:
            return Lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, coarse ? 16 : 56);
        case Primitive::Cone:
            return Lathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, coarse ? 8 : 16);
        case Primitive::Frustum:
            return Lathe({{0.5f, -0.5f}, {0.32f, 0.5f}}, coarse ? 8 : 16);
        case Primitive::Sphere:
            return coarse ? Sphere(8, 6, false) : Sphere(14, 8, false);
        case Primitive::Dome:
            return coarse ? Sphere(8, 6, true) : Sphere(16, 8, true);
        case Primitive::Torus:
            return coarse ? Torus(0.4f, 0.1f, 12, 5) : Torus(0.4f, 0.1f, 24, 8);
        case Primitive::ThinRing:
            return coarse ? Torus(0.48f, 0.02f, 12, 3) : Torus(0.48f, 0.02f, 32, 5);
        case Primitive::Prism:
            return Prism();
        case Primitive::Plane:
            return Plane();
        case Primitive::Count:
            // Count is no shape and ends in an empty mesh.
            break;
    }
    return {};
}

}  // namespace desktop
