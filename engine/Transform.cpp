/*
 * Keeps a local position, rotation and scale per node and derives world values through the chain
 * of parents. World setters convert into the parent's space and then go through the local setters.
 * Child order lives in the parent's children_, while the order of roots is left to the GameObject,
 * which also carries out a change of parent.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/GameObject.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

const glm::mat4& Transform::ComputeWorld() const {
    // Read from right to left: a point is scaled, then rotated, then moved, and last taken through
    // the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    // Stamps the cached matrix with the clock value it was computed at.
    worldStamp_ = clock_;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The fourth column of the matrix holds the translation.
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Each ancestor multiplies from the left, since its turn applies after those below it.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Multiplies the scales factor by factor and ignores rotations, so it is only approximate when a
// turned child sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
    } else {
        SetLocalPosition(glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)));
    }
}

void Transform::SetRotation(const glm::quat& q) {
    if (!parent_) {
        SetLocalRotation(q);
    } else {
        // Undoes the parent's rotation first, so that parent times local gives q again.
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    }
}

void Transform::SetPositionAndRotationUnderParent(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplied on the right, so the turn is about the object's own axes.
    SetLocalRotation(localRotation_ * Euler(eulerDegrees));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::dot(axis, axis) < 1e-12f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point and turns the object by the same amount. Around the origin,
    // 90 degrees about +y takes (1, 0, 0) to (0, 0, -1).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up and direction nearly parallel their cross product is close to zero and can't be
    // normalized. Looking straight up with up = (0, 1, 0) therefore uses +z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Build the basis for +z forward in a left-handed frame: right = up x forward.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applies z first, then x, then y. ToEuler depends on this order, so the two must change
    // together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): q = qy * qx * qz.
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes by column first. Rounding can push the value slightly past 1, where asin would
    // return NaN, hence the clamp.
    float sx = -m[2][1];  // row 1, column 2 of the rotation
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis. Only their combination is
        // known, so y takes all of it and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings angles into 0 to 360, so -90 becomes 270. A tiny negative angle rounds to exactly
        // 360 when added, which the next line turns into 0.
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject_->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject_->SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    s.erase(it);
    // Clamped after the removal, so index counts places among the other siblings: moving A to 2 in
    // [A, B, C] gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

// Walks down one name per path part and takes the first child that matches. Empty parts are
// skipped, so "a//b" equals "a/b", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject_->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // From the back: what is made and destroyed while the game runs (bubbles, flights,
    // labels) is mostly the newest child of its parent, so the search ends at once.
    auto it = std::find(s.rbegin(), s.rend(), this);
    // A reverse iterator's base() lies one past its element, so it is advanced once to erase the
    // right child.
    if (it != s.rend()) s.erase(std::next(it).base());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read before the parent changes, as they are computed through the old
    // one.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    gameObject_->ChangeParent(newParent);
    if (worldPositionStays) {
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 4 under a parent scale of -2 gives -2. The lower bound avoids dividing by
        // zero, and sign then makes the result 0 for a parent scale of 0.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
        Touch();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        Touch();
    }
}

}  // namespace engine
