#pragma once
// What the frame is seen through: the main camera's matrices, or a default view over
// the park when the scene has no camera yet. World labels and culling use the same
// numbers the 3D pass draws with.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
}

namespace desktop {

class View {
public:
    static View FromCamera(const engine::Camera& camera, glm::vec2 screen);
    // From above at an angle, looking at `focus` (the first island) from the south.
    static View Overview(glm::vec3 focus, glm::vec2 screen);

    const glm::mat4& view() const { return view_; }
    const glm::mat4& projection() const { return projection_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }
    glm::vec3 eye() const { return eye_; }
    glm::vec2 screen() const { return screen_; }
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }
    glm::vec4 background() const { return background_; }

    // x, y in pixels (origin bottom left); z the distance in front of the eye.
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    // How many pixels one world unit covers at a distance in front of the eye.
    float PixelsPerUnit(float distance) const;
    bool SphereVisible(const glm::vec3& center, float radius) const;
    // Whether an upward-facing square of the given half size at `center` (horizontal)
    // covers every pixel between the near and the far plane: then nothing behind it shows.
    bool PlaneFillsScreen(const glm::vec3& center, float halfSize) const;

private:
    void Finish();

    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec2 screen_{1.0f};
    float fieldOfView_ = 40.0f;
    float near_ = 0.5f;
    float far_ = 1500.0f;
    glm::vec4 background_{0.35f, 0.65f, 0.9f, 1.0f};
    glm::vec4 planes_[6];
};

}  // namespace desktop
