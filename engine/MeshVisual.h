#pragma once
// What an object looks like, without any rendering: a named model (a primitive such
// as "box" or "sphere", or a composed model such as "carousel") with a colour and a
// size. Renderers draw it at the object's transform; headless runs ignore it.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

class MeshVisual : public Cloneable<MeshVisual> {
public:
    std::string model = "box";
    glm::vec4 color{1.0f};
    glm::vec3 size{1.0f};
};

}  // namespace engine
