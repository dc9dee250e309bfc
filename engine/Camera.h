#pragma once
// A perspective camera on a game object: field of view (degrees, vertical), clip
// planes, and the conversions between the screen (pixels, origin bottom left) and
// the world. The main camera is the first enabled camera tagged "MainCamera".

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.35f, 0.65f, 0.9f, 1.0f};

    // Pixel size of the screen the camera draws to (the device's screen by default).
    glm::vec2 PixelSize() const;
    float aspect() const;
    glm::mat4 ViewMatrix() const;        // world -> camera (camera looks along +z)
    glm::mat4 ProjectionMatrix() const;  // camera -> clip, OpenGL depth range
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // x, y in 0..1 of the screen; z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    static Camera* main();
};

}  // namespace engine
