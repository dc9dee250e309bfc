#pragma once
// The path component of a path segment object: a BezierPath in the object's local space,
// answered in world space. The world-space vertices are cached and rebuilt only when the
// curve or the object's world matrix has changed. The cache remembers the transform stamp
// it was built at, so a per-frame query costs a look at the stamps of the object and its
// ancestors (no matrix is formed or compared) and the VertexPath lookup. An agent that wants point and
// rotation asks for both at once (GetPoseAtDistance), or takes path() once for the frame.
//
// Moving the object does not raise pathUpdated (the park's segments do not move); the next
// query simply sees the new place.

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/BezierPath.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/VertexPath.h"

namespace engine {

class PathCreator : public Cloneable<PathCreator> {
public:
    PathCreator() = default;
    PathCreator(const PathCreator& other);

    // The curve in local space. Edit it through its own calls; they raise pathUpdated.
    BezierPath& bezierPath() { return bezierPath_; }
    const BezierPath& bezierPath() const { return bezierPath_; }
    // Replaces the curve (subscribers stay; pathUpdated is raised).
    void SetBezierPath(const BezierPath& path) { bezierPath_ = path; }

    // Raised after the curve changed.
    Event<>& pathUpdated() { return bezierPath_.pathUpdated; }

    // The sampled path in world space. Inline: moving agents ask for it every frame.
    const VertexPath& path() const {
        if (worldValid_ && worldVersion_ == bezierPath_.version() && owner_ &&
            owner_->UnchangedSince(worldStamp_))
            return world_;
        return Rebuild();
    }

    float length() const { return path().length(); }
    glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path().GetPointAtDistance(d, mode);
    }
    glm::quat GetRotationAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path().GetRotationAtDistance(d, mode);
    }
    VertexPath::Pose GetPoseAtDistance(float d,
                                       EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path().GetPoseAtDistance(d, mode);
    }
    glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path().GetDirectionAtDistance(d, mode);
    }
    float GetClosestDistanceAlongPath(const glm::vec3& worldPoint) const {
        return path().GetClosestDistanceAlongPath(worldPoint);
    }
    glm::vec3 GetClosestPointOnPath(const glm::vec3& worldPoint) const {
        return path().GetClosestPointOnPath(worldPoint);
    }

private:
    const VertexPath& Rebuild() const;

    BezierPath bezierPath_;
    mutable VertexPath world_;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable uint64_t worldVersion_ = 0;
    mutable uint64_t worldStamp_ = 0;  // Transform::Now() when world_ was last checked against the matrix
    // The object's transform, taken on first build: it lives as long as this component.
    // Without an object the curve is its own world and the slow path answers every call.
    mutable const Transform* owner_ = nullptr;
    mutable bool worldValid_ = false;
};

}  // namespace engine
