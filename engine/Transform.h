#pragma once
// Position, rotation and scale of a game object relative to its parent, and the
// hierarchy itself. Left-handed, y up, +z forward.
//
// The world matrix is computed when read and cached. Setting a local value only stamps
// the transform with a new number from one rising counter; it never walks the children.
// A cached matrix holds while no transform on the way to the root carries a stamp newer
// than the cache, so a read checks the ancestors (a few hot lines) and a write touches one
// line. Thousands of visitors move every frame and most worlds are never read between
// frames, which is why the cost sits on the read side.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "engine/Prefetch.h"

namespace engine {

class GameObject;

// What a move reads and writes (the local pose, its stamp, the parent link) lies together
// right after the object header, so that moving thousands of transforms a frame touches
// one or two cache lines of each.
class Transform final : public Object {
public:
    explicit Transform(GameObject* owner) : stamp_(NextStamp()), gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Inline: moving objects call these every frame.
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = Unit(q);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Touch();
    }
    // Both with one stamp: an animated body sets them every frame.
    void SetLocalPositionAndScale(const glm::vec3& p, const glm::vec3& s) {
        localPosition_ = p;
        localScale_ = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
        if (parent_) {
            SetPositionAndRotationUnderParent(p, q);
            return;
        }
        // A root's world pose is its local one.
        localPosition_ = p;
        localRotation_ = Unit(q);
        Touch();
    }
    // For a pass that changes a few transforms in a row, thousands of times a frame: takes `n`
    // stamps at once (the counter is read and written once, not per change, so the pass does
    // not wait on it from one change to the next). The caller hands them to the *Stamped
    // setters in rising order, and nothing between taking and using a stamp may cache a world
    // pose that depends on the transform it goes to.
    static uint64_t TakeStamps(uint64_t n) {
        const uint64_t first = clock_ + 1;
        clock_ += n;
        return first;
    }
    void SetLocalScaleStamped(const glm::vec3& s, uint64_t stamp) {
        localScale_ = s;
        stamp_ = stamp;
    }
    void SetLocalPositionAndScaleStamped(const glm::vec3& p, const glm::vec3& s, uint64_t stamp) {
        localPosition_ = p;
        localScale_ = s;
        stamp_ = stamp;
    }
    // SetPositionAndRotation with a taken stamp for a root; under a parent it stamps as the
    // plain setter does (working out the local pose reads the parent's world) and returns false.
    bool SetPositionAndRotationStamped(const glm::vec3& p, const glm::quat& q, uint64_t stamp) {
        if (parent_) {
            SetPositionAndRotationUnderParent(p, q);
            return false;
        }
        localPosition_ = p;
        localRotation_ = Unit(q);
        stamp_ = stamp;
        return true;
    }
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    const glm::mat4& localToWorldMatrix() const { return WorldCurrent() ? world_ : ComputeWorld(); }
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about the local axes
    // Turns the object about a world axis through a world point (position and rotation).
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy. Reparenting keeps the world pose unless worldPositionStays is false.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // A descendant by a '/'-separated path of child names ("Panel/Button").
    Transform* Find(std::string_view path) const;

    // Euler helpers with the engine's rotation order (z, then x, then y).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

    // Starts loading what a move reads and writes (the local pose, its stamp and the
    // parent link), for a loop that moves this transform shortly. Reads nothing itself.
    void PrefetchPose() const {
        Prefetch(&localPosition_);
        // In the object arena both are on one line; elsewhere the pose may straddle two.
        if (((reinterpret_cast<uintptr_t>(&localPosition_) ^ reinterpret_cast<uintptr_t>(&parent_)) >> 6) !=
            0)
            Prefetch(&parent_);
    }

    // For caches of something derived from a world pose: take Now() when building it, and it
    // holds while UnchangedSince(that) (no local change or reparenting on the way to the root
    // since). Cheaper than comparing matrices: a few stamps on hot lines.
    static uint64_t Now() { return clock_; }
    bool UnchangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_) {
            if (t->stamp_ > stamp) return false;
        }
        return true;
    }

private:
    friend class GameObject;
    friend class Engine;
    static uint64_t NextStamp() { return ++clock_; }
    // q scaled to unit length. One that is unit to float precision already (a path sample,
    // a product of unit rotations) is kept as it is: normalising it again would cost a
    // square root and a division per call and move at most its last bit.
    static glm::quat Unit(const glm::quat& q) {
        const float d = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (d >= 1.0f - kUnitTolerance && d <= 1.0f + kUnitTolerance) return q;
        return glm::normalize(q);
    }
    static constexpr float kUnitTolerance = 4e-7f;  // about three float steps of 1
    // A local value or the parent changed: every cached world below here is out of date.
    void Touch() { stamp_ = NextStamp(); }
    // Stamps only rise, so a stamp above the cache's means a change after it was made.
    bool WorldCurrent() const { return UnchangedSince(worldStamp_); }
    const glm::mat4& ComputeWorld() const;
    void SetPositionAndRotationUnderParent(const glm::vec3& p, const glm::quat& q);
    void DetachFromParent();

    static inline uint64_t clock_ = 0;

    // Written every frame by moving objects: kept together, after the header.
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localScale_{1.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t stamp_;               // counter value of the last local change or reparenting
    Transform* parent_ = nullptr;  // read by every world move

    GameObject* gameObject_;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t worldStamp_ = 0;  // counter value when world_ was computed; 0: never
};

}  // namespace engine
