#pragma once
// One hit of a ray with a collider, as the physics queries report it. The pointers are
// valid for the frame of the query (destruction happens at the end of a frame).

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // unit surface normal at the point, facing the ray
    float distance = 0.0f;   // from the ray's origin along its direction
};

}  // namespace engine
