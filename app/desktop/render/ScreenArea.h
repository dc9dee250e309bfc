#pragma once
// Where a park object stands on the screen: the rectangle round the projected corners of
// its box colliders (the ride's tap box and the like), for scripts that look at one ride.

#include <glm/vec4.hpp>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace desktop {

class ScreenArea {
public:
    // x, y, w, h in pixels from the top left of a screen `height` pixels high; false when the
    // object has no box collider or none of it is in front of the camera.
    static bool Of(const engine::GameObject& object, const engine::Camera& camera, float height,
                   glm::vec4& rect);
};

}  // namespace desktop
