/*
 * Builds the evenly spaced samples behind the distance queries and answers the less frequent ones.
 * The assigning functions all end in Assign, which sets every field and then derives the
 * rotations; uneven vertices pass through AssignResampled first, since Locate finds an interval by
 * multiplying by the inverse spacing. Samples, tangents and normals keep equal sizes, so one index
 * serves all three. Paths of fewer than two samples are answered before Locate is reached.
 */
#include "engine/VertexPath.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// Any unit vector perpendicular to the unit vector t.
glm::vec3 AnyPerpendicular(const glm::vec3& t) {
    // The axis must not be nearly parallel to t, or the projection below would leave almost
    // nothing to normalise. With |t.y| under 0.9, at least 0.43 of the y axis remains.
    glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(axis - t * glm::dot(axis, t));
}

glm::vec3 NormalizedOr(const glm::vec3& v, const glm::vec3& fallback) {
    float l = glm::length(v);
    return l > 1e-12f ? v / l : fallback;
}

// The unit up perpendicular to t nearest to `up`.
glm::vec3 UpFor(const glm::vec3& t, const glm::vec3& up) {
    // Takes away the part of up that lies along t; if hardly anything is left, up was parallel to
    // t and any perpendicular serves.
    glm::vec3 n = up - t * glm::dot(up, t);
    float l = glm::length(n);
    return l > 1e-6f ? n / l : AnyPerpendicular(t);
}

// True when the matrix only turns, moves and scales evenly: distances then scale by one factor.
bool IsSimilarity(const glm::mat3& m, float& scale) {
    float a = glm::length(m[0]), b = glm::length(m[1]), c = glm::length(m[2]);
    scale = a;
    // The tolerance is relative to the longest column, so large and tiny scales are judged alike.
    // Dot products grow with the square of the scale, hence the extra factor a below.
    const float tol = 1e-5f * std::max({a, b, c});
    return a > 0.0f && std::abs(a - b) <= tol && std::abs(a - c) <= tol &&
           std::abs(glm::dot(m[0], m[1])) <= tol * a && std::abs(glm::dot(m[0], m[2])) <= tol * a &&
           std::abs(glm::dot(m[1], m[2])) <= tol * a;
}

}  // namespace

void VertexPath::Assign(std::vector<glm::vec3> points, std::vector<glm::vec3> tangents,
                        std::vector<glm::vec3> normals, double length, bool closed) {
    samples_.clear();
    closed_ = closed;
    // Arrays of unequal length are cut to the shortest. Without two vertices and a positive finite
    // length, at most one vertex is kept, with spacing and length 0.
    const size_t n = std::min({points.size(), tangents.size(), normals.size()});
    const bool walkable = n >= 2 && length > 0.0 && std::isfinite(length);
    const size_t count = walkable ? n : std::min<size_t>(n, 1);
    samples_.resize(count);
    // Five vertices over length 8 are 2 apart, at 0, 2, 4, 6 and 8.
    const double spacing = walkable ? length / static_cast<double>(count - 1) : 0.0;
    for (size_t i = 0; i < count; ++i) {
        samples_[i].point = points[i];
        samples_[i].distance = static_cast<float>(spacing * static_cast<double>(i));
    }
    tangents.resize(count);
    normals.resize(count);
    tangents_ = std::move(tangents);
    normals_ = std::move(normals);
    length_ = walkable ? static_cast<float>(length) : 0.0f;
    spacing_ = static_cast<float>(spacing);
    invSpacing_ = walkable ? static_cast<float>(1.0 / spacing) : 0.0f;
    // The last index that still has a successor. With five vertices it is 3, so a query at the
    // full length reads samples 3 and 4 with fraction 1 instead of running past the array.
    lastInterval_ = walkable ? static_cast<int>(count) - 2 : 0;
    // Must come last: it reads the samples, tangents and normals stored above.
    BuildRotations();
}

void VertexPath::AssignResampled(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                                 const std::vector<glm::vec3>& normals, const std::vector<double>& distances,
                                 bool closed) {
    const size_t n = std::min({points.size(), tangents.size(), normals.size(), distances.size()});
    const double length = n > 0 ? distances[n - 1] : 0.0;
    if (n < 2 || !(length > 0.0)) {
        Assign(points, tangents, normals, 0.0, closed);
        return;
    }
    std::vector<glm::vec3> p(n), t(n), u(n);
    // Targets rise with k, so j only moves forward and the whole pass is linear; it stops at n - 2
    // to keep j + 1 valid. Distances 0, 1, 4 give targets 0, 2, 4, and the target 2 falls in the
    // second interval at f = (2 - 1) / 3.
    size_t j = 0;
    for (size_t k = 0; k < n; ++k) {
        const double at = k + 1 == n ? length : length * static_cast<double>(k) / static_cast<double>(n - 1);
        while (j + 2 < n && distances[j + 1] <= at) ++j;
        const double gap = distances[j + 1] - distances[j];
        const float f =
            gap > 0.0 ? static_cast<float>(std::clamp((at - distances[j]) / gap, 0.0, 1.0)) : 0.0f;
        p[k] = points[j] + (points[j + 1] - points[j]) * f;
        // Opposite tangents can cancel out in the blend; the earlier one then stands in.
        t[k] = NormalizedOr(tangents[j] + (tangents[j + 1] - tangents[j]) * f, tangents[j]);
        u[k] = UpFor(t[k], normals[j] + (normals[j + 1] - normals[j]) * f);
    }
    Assign(std::move(p), std::move(t), std::move(u), length, closed);
}

void VertexPath::AssignTransformed(const VertexPath& local, const glm::mat4& matrix) {
    const glm::mat3 m(matrix);
    const size_t n = local.samples_.size();
    std::vector<glm::vec3> points(n), tangents(n), normals(n);
    for (size_t i = 0; i < n; ++i) {
        points[i] = glm::vec3(matrix * glm::vec4(local.samples_[i].point, 1.0f));
        tangents[i] = NormalizedOr(m * local.tangents_[i], local.tangents_[i]);
        // An uneven scale or shear tilts the mapped normal away from perpendicular, so it is
        // squared up against the new tangent.
        normals[i] = UpFor(tangents[i], m * local.normals_[i]);
    }
    float scale = 1.0f;
    if (IsSimilarity(m, scale)) {
        // One scale for all distances keeps even spacing even, so only the length changes.
        Assign(std::move(points), std::move(tangents), std::move(normals),
               static_cast<double>(local.length_) * static_cast<double>(scale), local.closed_);
        return;
    }
    // Each local interval is an arc; its world length is its local one stretched as its chord is.
    std::vector<double> distances(n, 0.0);
    for (size_t i = 1; i < n; ++i) {
        glm::vec3 chord = local.samples_[i].point - local.samples_[i - 1].point;
        double chordLength = glm::length(chord);
        // An arc of 2 whose chord grows from 1.9 to 3.8 has stretch 2 and counts as 4. A zero
        // chord adds no length.
        double stretch = chordLength > 0.0 ? glm::length(m * chord) / chordLength : 0.0;
        distances[i] = distances[i - 1] + static_cast<double>(local.spacing_) * stretch;
    }
    AssignResampled(points, tangents, normals, distances, local.closed_);
}

void VertexPath::BuildRotations() {
    for (size_t i = 0; i < samples_.size(); ++i) {
        const glm::vec3& forward = tangents_[i];
        glm::vec3 right = glm::cross(normals_[i], forward);
        float rl = glm::length(right);
        // A normal parallel to the tangent gives no cross product, so a perpendicular is picked
        // instead.
        right = rl > 1e-12f ? right / rl : glm::cross(AnyPerpendicular(forward), forward);
        // Recomputed rather than taken from the stored normal, because quat_cast needs orthonormal
        // columns.
        glm::vec3 up = glm::cross(forward, right);
        glm::quat q = glm::quat_cast(glm::mat3(right, up, forward));
        // Neighbours in one hemisphere: the per-query blend is then a plain normalised lerp.
        if (i > 0 && glm::dot(q, samples_[i - 1].rotation) < 0.0f) q = -q;
        samples_[i].rotation = q;
    }
}

glm::vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction mode) const {
    if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0, 0, 1) : tangents_[0];
    float f;
    // Locate returns a pointer into the samples; its offset is also the index into the tangents.
    size_t i = static_cast<size_t>(Locate(d, mode, f) - samples_.data());
    return NormalizedOr(tangents_[i] + (tangents_[i + 1] - tangents_[i]) * f,
                        tangents_[f < 0.5f ? i : i + 1]);
}

glm::vec3 VertexPath::GetNormalAtDistance(float d, EndOfPathInstruction mode) const {
    if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0, 1, 0) : normals_[0];
    // Taken from the blended rotation, so it agrees with the up of the pose an agent gets at the
    // same distance.
    return GetRotationAtDistance(d, mode) * glm::vec3(0, 1, 0);
}

// Scans every segment, so the cost grows with the vertex count, unlike the distance queries.
float VertexPath::GetClosestDistanceAlongPath(const glm::vec3& p) const {
    if (samples_.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0.0f;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const glm::vec3& a = samples_[i].point;
        glm::vec3 ab = samples_[i + 1].point - a;
        float abab = glm::dot(ab, ab);
        // The projection of p is clamped to the segment; one of zero length counts as its start
        // point.
        float u = abab > 0.0f ? std::clamp(glm::dot(p - a, ab) / abab, 0.0f, 1.0f) : 0.0f;
        glm::vec3 q = a + ab * u - p;
        float d2 = glm::dot(q, q);
        if (d2 < best) {
            best = d2;
            // Halfway along interval 3 at spacing 2 is distance 3.5 * 2 = 7.
            bestDistance = (static_cast<float>(i) + u) * spacing_;
        }
    }
    // Rounding in the product can land just past the end.
    return std::min(bestDistance, length_);
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& p) const {
    return GetPointAtDistance(GetClosestDistanceAlongPath(p), EndOfPathInstruction::Stop);
}

}  // namespace engine
