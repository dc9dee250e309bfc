#include "app/desktop/render/View.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace desktop {

View View::FromCamera(const engine::Camera& camera, glm::vec2 screen) {
    View v;
    v.view_ = camera.ViewMatrix();
    v.projection_ = camera.ProjectionMatrix();
    v.eye_ = camera.transform()->position();
    v.screen_ = screen;
    v.fieldOfView_ = camera.fieldOfView;
    v.near_ = camera.nearClipPlane;
    v.far_ = camera.farClipPlane;
    v.background_ = camera.backgroundColor;
    v.Finish();
    return v;
}

View View::Overview(glm::vec3 focus, glm::vec2 screen) {
    View v;
    v.screen_ = screen;
    v.eye_ = focus + glm::vec3(0, 36, -46);
    glm::vec3 dir = glm::normalize(focus + glm::vec3(0, 0, 2) - v.eye_);
    // The engine's frame: left-handed, +z forward; OpenGL's eye space looks down -z.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    glm::vec3 up = glm::cross(dir, right);
    glm::mat4 pose(glm::vec4(right, 0), glm::vec4(up, 0), glm::vec4(dir, 0), glm::vec4(v.eye_, 1));
    v.view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
    float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    v.projection_ = glm::perspective(glm::radians(v.fieldOfView_), aspect, v.near_, v.far_);
    v.Finish();
    return v;
}

void View::Finish() {
    viewProjection_ = projection_ * view_;
    // Frustum planes (left, right, bottom, top, near, far) from the combined matrix.
    const glm::mat4& m = viewProjection_;
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    planes_[0] = row[3] + row[0];
    planes_[1] = row[3] - row[0];
    planes_[2] = row[3] + row[1];
    planes_[3] = row[3] - row[1];
    planes_[4] = row[3] + row[2];
    planes_[5] = row[3] - row[2];
    for (glm::vec4& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

glm::vec3 View::WorldToScreen(const glm::vec3& world) const {
    glm::vec4 eyeSpace = view_ * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection_ * eyeSpace;
    float depth = -eyeSpace.z;
    if (clip.w == 0.0f) return {screen_ * 0.5f, depth};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc * 0.5f + 0.5f) * screen_, depth};
}

float View::PixelsPerUnit(float distance) const {
    if (distance <= 0.0f) return 0.0f;
    // projection[1][1] is 1 / tan(fov / 2).
    return screen_.y * 0.5f * projection_[1][1] / distance;
}

bool View::SphereVisible(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

bool View::PlaneFillsScreen(const glm::vec3& center, float halfSize) const {
    // What of the plane lies between the near and the far plane is convex and shows as a
    // convex shape: it fills the screen when it holds the screen's four corners. Each
    // corner's ray must cross the plane going down, well inside the clip range and the square.
    const glm::mat4 inverse = glm::inverse(viewProjection_);
    constexpr float kMargin = 0.01f;
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) ? 1.0f : -1.0f, y = (corner & 2) ? 1.0f : -1.0f;
        const glm::vec4 n = inverse * glm::vec4(x, y, -1.0f, 1.0f);
        const glm::vec4 f = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        if (n.w <= 0.0f || f.w <= 0.0f) return false;
        const glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
        if (nearPoint.y <= center.y || farPoint.y >= center.y) return false;
        const float s = (nearPoint.y - center.y) / (nearPoint.y - farPoint.y);
        if (s < kMargin || s > 1.0f - kMargin) return false;
        const glm::vec3 hit = nearPoint + (farPoint - nearPoint) * s;
        const float reach = halfSize * (1.0f - kMargin);
        if (std::abs(hit.x - center.x) > reach || std::abs(hit.z - center.z) > reach) return false;
    }
    return true;
}

}  // namespace desktop
