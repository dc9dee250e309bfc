/*
 * Gathers placed parts into a model and closes it with a bounding sphere. Add composes each part's
 * matrix, puts it under the innermost frame and stamps it with the current flags, rigid anchor and
 * motion; Beam works out such a placement from two end points and passes it on to Add. That state
 * is sticky: it applies to later parts until the matching end or pop call. Build comes last, on an
 * rvalue, because it moves the model out.
 */
#include "app/desktop/render/ModelBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace desktop {

ModelBuilder::ModelBuilder(std::string name) {
    model_.name = std::move(name);
}

ModelPart& ModelBuilder::Add(Primitive p, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                             glm::vec3 eulerDegrees) {
    return Add(p, at, size, color, engine::Transform::Euler(eulerDegrees));
}

// The returned reference points into a growing vector, so set flags on it at once: the next Add
// may reallocate and leave it dangling.
ModelPart& ModelBuilder::Add(Primitive p, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                             const glm::quat& rotation) {
    glm::mat4 m =
        glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), size);
    if (!frames_.empty()) m = frames_.back() * m;
    ModelPart part;
    part.primitive = p;
    part.local = m;
    part.color = color;
    part.flags = defaultFlags_;
    // Seat parts take the frame and the default flags but leave before motion and rigid state are
    // applied.
    if (seatParts_) {
        model_.seatParts.push_back(part);
        return model_.seatParts.back();
    }
    part.motion = motion_;
    if (rigid_) {
        part.flags |= ModelPart::kRigid;
        part.anchor = anchor_;
    }
    model_.parts.push_back(part);
    return model_.parts.back();
}

ModelPart& ModelBuilder::Beam(Primitive p, glm::vec3 a, glm::vec3 b, glm::vec2 cross, glm::vec4 color) {
    glm::vec3 d = b - a;
    float length = glm::length(d);
    // End points closer than 1e-6 give no direction; +y stands in, which avoids a division by
    // zero.
    glm::vec3 y = length > 1e-6f ? d / length : glm::vec3(0, 1, 0);
    // The helper axis must not be parallel to the beam, or the cross product below vanishes and
    // cannot be normalized. Beams within about 11 degrees of vertical therefore use +z.
    glm::vec3 up = std::abs(y.y) > 0.98f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 x = glm::normalize(glm::cross(up, y));
    glm::vec3 z = glm::cross(x, y);
    glm::quat rotation = glm::quat_cast(glm::mat3(x, y, z));
    return Add(p, (a + b) * 0.5f, glm::vec3(cross.x, length, cross.y), color, rotation);
}

void ModelBuilder::PushFrame(glm::vec3 origin, glm::vec3 eulerDegrees) {
    glm::mat4 m =
        glm::translate(glm::mat4(1.0f), origin) * glm::mat4_cast(engine::Transform::Euler(eulerDegrees));
    // Each entry already includes its parents, so Add needs only the top of the stack.
    frames_.push_back(frames_.empty() ? m : frames_.back() * m);
}

void ModelBuilder::PopFrame() {
    if (!frames_.empty()) frames_.pop_back();
}

int ModelBuilder::AddMotion(Motion motion) {
    model_.motions.push_back(std::move(motion));
    // The size after the push is a number counted from 1, which leaves 0 to mean a fixed part;
    // Build subtracts 1 again to index the list.
    return static_cast<int>(model_.motions.size());
}

void ModelBuilder::SetSeats(SeatPlacement seats) {
    model_.seats = std::move(seats);
}

void ModelBuilder::BeginRigid(glm::vec3 anchor) {
    rigid_ = true;
    anchor_ = anchor;
}

void ModelBuilder::EndRigid() {
    rigid_ = false;
}

Model ModelBuilder::Build() && {
    // Bounds from the corners of every part's unit cube (each primitive fits in it), moving
    // parts at many points of their cycle.
    constexpr int kPoses = 32;
    // The box starts inside out, so the first corner replaces both limits.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const ModelPart& part : model_.parts) {
        const int poses = part.motion > 0 ? kPoses : 1;
        for (int k = 0; k < poses; ++k) {
            glm::mat4 m = part.local;
            if (part.motion > 0)
                m = model_.motions[part.motion - 1](static_cast<float>(k) / kPoses) * part.local;
            for (int i = 0; i < 8; ++i) {
                glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
                glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f)) + part.anchor;
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
    }
    if (model_.parts.empty()) lo = hi = glm::vec3(0.0f);
    model_.boundsCenter = (lo + hi) * 0.5f;
    // Half the box's diagonal reaches its corners: a 2 x 2 x 1 box has diagonal 3 and radius 1.5.
    model_.boundsRadius = glm::length(hi - lo) * 0.5f;
    // Moving parts were seen at some points of their cycle only; a margin covers the rest.
    if (!model_.motions.empty()) model_.boundsRadius = model_.boundsRadius * 1.05f + 0.3f;
    return std::move(model_);
}

}  // namespace desktop
