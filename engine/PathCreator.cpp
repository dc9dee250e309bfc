#include "engine/PathCreator.h"

#include <cstring>

#include "engine/GameObject.h"

namespace engine {

PathCreator::PathCreator(const PathCreator& other)
    : Cloneable<PathCreator>(other), bezierPath_(other.bezierPath_) {}

const VertexPath& PathCreator::path() const {
    static const glm::mat4 kIdentity(1.0f);
    GameObject* go = gameObject();
    const glm::mat4& m = go ? go->transform().localToWorldMatrix() : kIdentity;
    // Bitwise: an unchanged matrix always equals itself (a -0 turned 0 costs one rebuild).
    if (!worldValid_ || worldVersion_ != bezierPath_.version() ||
        std::memcmp(&m, &worldMatrix_, sizeof(glm::mat4)) != 0) {
        world_.AssignTransformed(bezierPath_.path(), m);
        worldMatrix_ = m;
        worldVersion_ = bezierPath_.version();
        worldValid_ = true;
    }
    return world_;
}

}  // namespace engine
