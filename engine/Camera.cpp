/*
 * Maps points between world and screen through two matrices, one for the camera's pose and one for
 * its lens. World points pass through both, are divided by w and scaled to 0..1, then to pixels;
 * ScreenPointToRay goes the inverse way. Nothing is cached: each conversion reads the transform
 * and screen size anew, and main searches the scenes on every call.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

glm::vec2 Camera::PixelSize() const {
    return glm::vec2(static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight()));
}

float Camera::aspect() const {
    glm::vec2 s = PixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The engine is left-handed with +z forward; OpenGL's eye space looks down -z, so
    // flip z after taking the inverse of the camera's pose (scale is ignored).
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flip * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec2 size = PixelSize();
    glm::vec2 ndc = glm::vec2(screen.x / size.x, screen.y / size.y) * 2.0f - 1.0f;
    glm::mat4 inv = glm::inverse(ViewProjection());
    // The pixel is unprojected at both ends of the depth range, so the ray starts on the near
    // plane and distances along it count from there, not from the camera.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    Ray ray;
    ray.origin = a;
    ray.direction = glm::normalize(b - a);
    return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * eye;
    float depth = -eye.z;  // distance in front of the camera
    // A point in the camera's own plane has no projection and is reported at the centre. Behind
    // the camera w is negative and x and y come out mirrored, so check z before using them.
    if (clip.w == 0.0f) return glm::vec3(0.5f, 0.5f, depth);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return glm::vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 size = PixelSize();
    return glm::vec3(v.x * size.x, v.y * size.y, v.z);
}

Camera* Camera::main() {
    SceneManager& scenes = Engine::Current().scenes();
    // The active scene takes precedence over the persistent one.
    for (Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (GameObject* root : scene->roots()) {
            for (Camera* c : root->GetComponentsInChildren<Camera>()) {
                if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
