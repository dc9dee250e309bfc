#pragma once
// Where the main camera shows a point of the park, in screen pixels from the bottom left
// (z 0): the start of a reward's flight from a ride.

#include <glm/vec3.hpp>

class ScreenPoint {
public:
    // The middle of the screen with no main camera, or for a point behind the camera.
    static glm::vec3 OfWorld(const glm::vec3& worldPosition);
};
