#pragma once
// A composed model: primitive parts placed in the model's own space. A part either
// has its own colour or takes the colour of the object's MeshVisual (the accent),
// so a skin or a state colour still shows on a model with many colours.

#include <cstdint>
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
        kHop = 2,          // bounces while the object walks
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

    ModelPart& Accent() { return Set(kAccent); }
    ModelPart& Hop() { return Set(kHop); }
    ModelPart& Unlit() { return Set(kUnlit); }
    ModelPart& Set(uint8_t flag) {
        flags |= flag;
        return *this;
    }
    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    glm::vec3 boundsCenter{0.0f};  // a sphere around every part, for culling
    float boundsRadius = 0.0f;
};

}  // namespace desktop
