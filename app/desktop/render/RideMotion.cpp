/*
 * Builds ride poses from a phase clamped to 0..1. The scalar curves shape progress over one cycle,
 * the matrix helpers place or turn a part, and Spin and Swing join the two into closures that a
 * model keeps and calls with the current phase. Nothing here holds state, so equal phases give
 * equal poses.
 */
#include "app/desktop/render/RideMotion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

constexpr float kTau = glm::two_pi<float>();

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float RideMotion::Ease(float phase) {
    float p = std::clamp(phase, 0.0f, 1.0f);
    // The speed is 1 - cos: zero at both ends, highest mid-cycle.
    return p - std::sin(kTau * p) / kTau;
}

float RideMotion::Swell(float phase) {
    // Squaring the sine flattens both ends; a quarter of the way in gives 0.5.
    float s = std::sin(glm::pi<float>() * std::clamp(phase, 0.0f, 1.0f));
    return s * s;
}

float RideMotion::DropHeight(float phase) {
    float p = std::clamp(phase, 0.0f, 1.0f);
    if (p < 0.55f) return Smooth(p / 0.55f);
    if (p < 0.66f) return 1.0f;
    if (p < 0.72f) {  // free fall
        // The square makes the fall gather speed: at 0.69, t is 0.5 and the height still 0.75.
        float t = (p - 0.66f) / 0.06f;
        return 1.0f - t * t;
    }
    if (p < 0.84f) return 0.12f * std::sin(glm::pi<float>() * (p - 0.72f) / 0.12f);  // the brakes' bounce
    return 0.0f;
}

glm::mat4 RideMotion::About(glm::vec3 pivot, glm::vec3 axis, float degrees) {
    // Read right to left: pivot to the origin, turn, move back. The axis must not be zero, as it
    // is normalized.
    return glm::translate(glm::mat4(1.0f), pivot) *
           glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::normalize(axis)) *
           glm::translate(glm::mat4(1.0f), -pivot);
}

glm::mat4 RideMotion::Along(glm::vec3 at, glm::vec3 forward) {
    glm::vec3 z = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // Near vertical, +y is almost parallel to z and their cross product would vanish, so +z stands
    // in.
    glm::vec3 up = std::abs(z.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 x = glm::normalize(glm::cross(up, z));
    glm::vec3 y = glm::cross(z, x);
    return glm::mat4(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(at, 1));
}

glm::mat4 RideMotion::Place(glm::vec3 at, float yawDegrees) {
    return glm::translate(glm::mat4(1.0f), at) *
           glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

glm::vec3 RideMotion::OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

float RideMotion::OutwardYaw(float angle) {
    // At angle 0 outward is +x, hence 90; at a quarter turn it is +z, hence 0.
    return 90.0f - glm::degrees(angle);
}

float RideMotion::AlongYaw(float angle) {
    return -glm::degrees(angle);
}

int RideMotion::InGroup(int group, int groups, int count) {
    // The first groups take the remainder: 10 seats in 4 groups make 3, 3, 2, 2. `groups` must not
    // be zero.
    return count / groups + (group < count % groups ? 1 : 0);
}

Motion RideMotion::Spin(glm::vec3 pivot, glm::vec3 axis, float turns) {
    // Captured by value, since the closure outlives this call.
    return [=](float phase) { return About(pivot, axis, 360.0f * turns * Ease(phase)); };
}

Motion RideMotion::Swing(glm::vec3 pivot, glm::vec3 axis, float amplitude, int swings) {
    return [=](float phase) {
        float p = std::clamp(phase, 0.0f, 1.0f);
        float angle =
            amplitude * std::sin(kTau * static_cast<float>(swings) * p) * std::sin(glm::pi<float>() * p);
        return About(pivot, axis, angle);
    };
}

}  // namespace desktop
