#include "engine/PathCreator.h"

#include <cstring>

#include "engine/GameObject.h"

namespace engine {

PathCreator::PathCreator(const PathCreator& other)
    : Cloneable<PathCreator>(other), bezierPath_(other.bezierPath_) {}

const VertexPath& PathCreator::Rebuild() const {
    static const glm::mat4 kIdentity(1.0f);
    GameObject* go = gameObject();
    owner_ = go ? &go->transform() : nullptr;
    const glm::mat4& m = owner_ ? owner_->localToWorldMatrix() : kIdentity;
    // A stamp says something on the way to the root was set, not that the matrix differs
    // (a value set to itself, a move and back): the samples are rebuilt only when it does.
    // Bitwise: an unchanged matrix always equals itself (a -0 turned 0 costs one rebuild).
    if (!worldValid_ || worldVersion_ != bezierPath_.version() ||
        std::memcmp(&m, &worldMatrix_, sizeof(glm::mat4)) != 0) {
        world_.AssignTransformed(bezierPath_.path(), m);
        worldMatrix_ = m;
        worldVersion_ = bezierPath_.version();
        worldValid_ = true;
    }
    worldStamp_ = Transform::Now();
    return world_;
}

}  // namespace engine
