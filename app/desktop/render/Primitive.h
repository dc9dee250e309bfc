#pragma once
// The shapes every model is made of. Each has unit size, centred on the origin unless
// noted, so a part's transform alone says where it sits and how big it is.

#include <cstdint>

namespace desktop {

enum class Primitive : uint8_t {
    Box,       // 1 x 1 x 1
    Cylinder,  // radius 0.5, height 1 along y
    Round,     // a cylinder with many sides, for large round ground (islands, plazas)
    Cone,      // base radius 0.5 at y -0.5, apex at y 0.5
    Frustum,   // radius 0.5 at the bottom, 0.32 at the top
    Sphere,    // radius 0.5
    Dome,      // half sphere of radius 0.5, flat side at y 0
    Torus,     // ring radius 0.4 with a tube of 0.1, in the xz plane
    ThinRing,  // ring radius 0.48 with a tube of 0.02
    Prism,     // triangle (-0.5,-0.5) (0.5,-0.5) (0,0.5) in xy, 1 deep in z
    Plane,     // 1 x 1 in xz, facing up
    Count
};

inline constexpr int kPrimitiveCount = static_cast<int>(Primitive::Count);

}  // namespace desktop
