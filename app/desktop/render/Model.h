#pragma once
// A composed model: primitive parts placed in the model's own space. A part either
// has its own colour or takes the colour of the object's MeshVisual (the accent),
// so a skin or a state colour still shows on a model with many colours.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/render/Primitive.h"

namespace desktop {

struct ModelPart {
    enum Flag : uint8_t {
        kAccent = 1,       // coloured by the MeshVisual
        kDecal = 2,        // flat on the ground (paths, plazas): drawn over the grass it lies on
        kRigid = 4,        // keeps its shape when the object's size is uneven (decoration on an island)
        kBob = 8,          // rocks on the water
        kUnlit = 16,       // a flat shadow: no lighting, blended
        kFaceCamera = 32,  // the whole model turns about its vertical axis to face the eye (signs)
    };

    Primitive primitive = Primitive::Box;
    glm::mat4 local{1.0f};   // placement, rotation and size in model space
    glm::vec3 anchor{0.0f};  // rigid parts: the point that follows the object's size
    glm::vec4 color{1.0f};
    uint8_t flags = 0;
    uint8_t motion = 0;  // 0: fixed; k: moved by the model's motions[k - 1]

    ModelPart& Accent() { return Set(kAccent); }
    ModelPart& Unlit() { return Set(kUnlit); }
    ModelPart& Decal() { return Set(kDecal); }
    ModelPart& Set(uint8_t flag) {
        flags |= flag;
        return *this;
    }
    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
};

// Where a moving part of a ride stands at a point of the ride's cycle, in model space.
// The phase is the fraction of one cycle (the ride's animator's normalised time): 0 is
// the rest pose, and a motion comes back to it at 1, so a ride stops where it started.
using Motion = std::function<glm::mat4(float phase)>;
// Where seat `index` of `count` is carried at a phase, in model space: +y up, and the
// rider looks along +z.
using SeatPlacement = std::function<glm::mat4(int index, int count, float phase)>;

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<Motion> motions;
    // The game's seat objects are drawn here, and what sits on them with them. Without
    // it seats stay where the game put them.
    SeatPlacement seats;
    std::vector<ModelPart> seatParts;  // drawn at every shown seat (a chain above a chair)
    glm::vec3 boundsCenter{0.0f};      // a sphere around every part in every pose, for culling
    float boundsRadius = 0.0f;
};

}  // namespace desktop
