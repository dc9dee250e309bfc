#pragma once
// Helpers the model tables use to place parts: boxes and shapes by centre and size,
// beams between two points, a frame stack for tilted groups and rigid groups for
// decoration, plus the park's palette.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "app/desktop/render/Model.h"

namespace desktop {

namespace palette {
inline const glm::vec4 red{0.87f, 0.26f, 0.24f, 1};
inline const glm::vec4 darkRed{0.58f, 0.16f, 0.15f, 1};
inline const glm::vec4 orange{0.96f, 0.56f, 0.2f, 1};
inline const glm::vec4 yellow{0.98f, 0.8f, 0.26f, 1};
inline const glm::vec4 gold{0.9f, 0.72f, 0.32f, 1};
inline const glm::vec4 cream{0.96f, 0.92f, 0.82f, 1};
inline const glm::vec4 white{0.95f, 0.95f, 0.96f, 1};
inline const glm::vec4 pink{0.96f, 0.56f, 0.7f, 1};
inline const glm::vec4 purple{0.56f, 0.38f, 0.78f, 1};
inline const glm::vec4 blue{0.26f, 0.5f, 0.88f, 1};
inline const glm::vec4 sky{0.5f, 0.78f, 0.96f, 1};
inline const glm::vec4 teal{0.2f, 0.7f, 0.68f, 1};
inline const glm::vec4 green{0.38f, 0.72f, 0.36f, 1};
inline const glm::vec4 leaf{0.24f, 0.6f, 0.28f, 1};
inline const glm::vec4 grass{0.47f, 0.76f, 0.36f, 1};
inline const glm::vec4 wood{0.64f, 0.44f, 0.27f, 1};
inline const glm::vec4 darkWood{0.42f, 0.29f, 0.18f, 1};
inline const glm::vec4 metal{0.64f, 0.66f, 0.7f, 1};
inline const glm::vec4 darkMetal{0.33f, 0.35f, 0.4f, 1};
inline const glm::vec4 stone{0.72f, 0.7f, 0.66f, 1};
inline const glm::vec4 sand{0.94f, 0.85f, 0.62f, 1};
inline const glm::vec4 paving{0.88f, 0.84f, 0.74f, 1};
inline const glm::vec4 water{0.3f, 0.66f, 0.9f, 1};
inline const glm::vec4 black{0.13f, 0.13f, 0.15f, 1};
inline const glm::vec4 skin{0.98f, 0.8f, 0.64f, 1};
}  // namespace palette

class ModelBuilder {
public:
    explicit ModelBuilder(std::string name);

    // A primitive centred at `at` with its unit shape scaled to `size`, turned by Euler degrees.
    ModelPart& Add(Primitive p, glm::vec3 at, glm::vec3 size, glm::vec4 color, glm::vec3 eulerDegrees = {});
    ModelPart& Add(Primitive p, glm::vec3 at, glm::vec3 size, glm::vec4 color, const glm::quat& rotation);
    // A primitive stretched from a to b along its y axis. `cross` is its size across: x stays
    // horizontal where it can (a track's width), the other is the thickness.
    ModelPart& Beam(Primitive p, glm::vec3 a, glm::vec3 b, glm::vec2 cross, glm::vec4 color);
    ModelPart& Beam(Primitive p, glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 color) {
        return Beam(p, a, b, glm::vec2(thickness), color);
    }

    // Parts added while a frame is pushed are placed inside it (a tilted disc and its seats).
    void PushFrame(glm::vec3 origin, glm::vec3 eulerDegrees);
    void PopFrame();
    // Parts added between these keep their shape on unevenly sized objects; only the anchor
    // follows the size (palm trees on an island stretched to its radius).
    void BeginRigid(glm::vec3 anchor);
    void EndRigid();

    // Each part's flags from here on include these (boats rock).
    void SetDefaultFlags(uint8_t flags) { defaultFlags_ = flags; }

    // A moving part of a ride: parts added while it is in use move with it. Returns the
    // motion's number for UseMotion.
    int AddMotion(Motion motion);
    void UseMotion(int motion) { motion_ = static_cast<uint8_t>(motion); }
    void EndMotion() { motion_ = 0; }
    // Where the game's seats ride; parts added between Begin/EndSeatParts are drawn at each
    // seat, in the seat's own space.
    void SetSeats(SeatPlacement seats);
    void BeginSeatParts() { seatParts_ = true; }
    void EndSeatParts() { seatParts_ = false; }

    Model Build() &&;

private:
    Model model_;
    std::vector<glm::mat4> frames_;
    bool rigid_ = false;
    bool seatParts_ = false;
    glm::vec3 anchor_{0.0f};
    uint8_t defaultFlags_ = 0;
    uint8_t motion_ = 0;
};

}  // namespace desktop
