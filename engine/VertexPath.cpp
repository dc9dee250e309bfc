#include "engine/VertexPath.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// Any unit vector perpendicular to the unit vector t.
glm::vec3 AnyPerpendicular(const glm::vec3& t) {
    glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(axis - t * glm::dot(axis, t));
}

}  // namespace

void VertexPath::Assign(std::vector<glm::vec3> points, std::vector<glm::vec3> tangents,
                        std::vector<glm::vec3> normals, std::vector<float> distances, bool closed) {
    samples_.clear();
    tangents_.clear();
    normals_.clear();
    closed_ = closed;
    const size_t n = std::min({points.size(), tangents.size(), normals.size(), distances.size()});
    samples_.reserve(n);
    tangents_.reserve(n);
    normals_.reserve(n);
    // Distances must rise strictly so every interval has a length to divide by; a vertex
    // that adds nothing is dropped (it can only come from degenerate input or a flattening
    // matrix).
    for (size_t i = 0; i < n; ++i) {
        if (!samples_.empty() && !(distances[i] > samples_.back().distance)) continue;
        Sample s;
        s.point = points[i];
        s.distance = samples_.empty() ? 0.0f : distances[i];
        samples_.push_back(s);
        tangents_.push_back(tangents[i]);
        normals_.push_back(normals[i]);
    }
    length_ = samples_.empty() ? 0.0f : samples_.back().distance;
    BuildRotations();
    BuildBuckets();
}

void VertexPath::AssignTransformed(const VertexPath& local, const glm::mat4& matrix) {
    const glm::mat3 m(matrix);
    const size_t n = local.samples_.size();
    std::vector<glm::vec3> points(n), tangents(n), normals(n);
    std::vector<float> distances(n);
    float travelled = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Sample& s = local.samples_[i];
        points[i] = glm::vec3(matrix * glm::vec4(s.point, 1.0f));
        if (i > 0) {
            // The local interval is an arc; scale its length by how the matrix stretches its chord.
            glm::vec3 chord = s.point - local.samples_[i - 1].point;
            float chordLength = glm::length(chord);
            float gap = s.distance - local.samples_[i - 1].distance;
            travelled += chordLength > 0.0f ? gap * glm::length(m * chord) / chordLength : 0.0f;
        }
        distances[i] = travelled;

        glm::vec3 t = m * local.tangents_[i];
        float tl = glm::length(t);
        t = tl > 1e-12f ? t / tl : local.tangents_[i];
        glm::vec3 up = m * local.normals_[i];
        up -= t * glm::dot(up, t);
        float ul = glm::length(up);
        tangents[i] = t;
        normals[i] = ul > 1e-6f ? up / ul : AnyPerpendicular(t);
    }
    Assign(std::move(points), std::move(tangents), std::move(normals), std::move(distances), local.closed_);
}

void VertexPath::BuildRotations() {
    for (size_t i = 0; i < samples_.size(); ++i) {
        const glm::vec3& forward = tangents_[i];
        glm::vec3 right = glm::cross(normals_[i], forward);
        float rl = glm::length(right);
        right = rl > 1e-12f ? right / rl : glm::cross(AnyPerpendicular(forward), forward);
        glm::vec3 up = glm::cross(forward, right);
        glm::quat q = glm::quat_cast(glm::mat3(right, up, forward));
        // Neighbours in one hemisphere: the per-query blend is then a plain normalised lerp.
        if (i > 0 && glm::dot(q, samples_[i - 1].rotation) < 0.0f) q = -q;
        samples_[i].rotation = q;
    }
}

void VertexPath::BuildBuckets() {
    buckets_.clear();
    invBucketWidth_ = 0.0f;
    lastBucket_ = 0;
    const size_t n = samples_.size();
    if (n < 2) return;
    // About one bucket per interval; finer where some intervals are much shorter than the
    // mean, up to four per interval, so a lookup walks past very few vertices.
    const size_t intervals = n - 1;
    float minGap = std::numeric_limits<float>::max();
    for (size_t i = 1; i < n; ++i) minGap = std::min(minGap, samples_[i].distance - samples_[i - 1].distance);
    double wanted = std::ceil(static_cast<double>(length_) / static_cast<double>(minGap));
    size_t count = static_cast<size_t>(
        std::clamp(wanted, static_cast<double>(intervals), static_cast<double>(4 * intervals)));
    const float width = length_ / static_cast<float>(count);
    invBucketWidth_ = 1.0f / width;
    buckets_.resize(count);
    size_t i = 0;
    for (size_t b = 0; b < count; ++b) {
        const float start = static_cast<float>(b) * width;
        while (i + 1 < intervals && samples_[i + 1].distance <= start) ++i;
        buckets_[b] = static_cast<int32_t>(i);
    }
    lastBucket_ = static_cast<int>(count) - 1;
}

glm::vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction mode) const {
    if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0, 0, 1) : tangents_[0];
    float f;
    size_t i = static_cast<size_t>(Locate(d, mode, f) - samples_.data());
    glm::vec3 t = tangents_[i] + (tangents_[i + 1] - tangents_[i]) * f;
    float l = glm::length(t);
    return l > 1e-6f ? t / l : tangents_[f < 0.5f ? i : i + 1];
}

glm::vec3 VertexPath::GetNormalAtDistance(float d, EndOfPathInstruction mode) const {
    if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0, 1, 0) : normals_[0];
    return GetRotationAtDistance(d, mode) * glm::vec3(0, 1, 0);
}

float VertexPath::GetClosestDistanceAlongPath(const glm::vec3& p) const {
    if (samples_.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0.0f;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const glm::vec3& a = samples_[i].point;
        glm::vec3 ab = samples_[i + 1].point - a;
        float abab = glm::dot(ab, ab);
        float u = abab > 0.0f ? std::clamp(glm::dot(p - a, ab) / abab, 0.0f, 1.0f) : 0.0f;
        glm::vec3 q = a + ab * u - p;
        float d2 = glm::dot(q, q);
        if (d2 < best) {
            best = d2;
            bestDistance = samples_[i].distance + (samples_[i + 1].distance - samples_[i].distance) * u;
        }
    }
    return bestDistance;
}

glm::vec3 VertexPath::GetClosestPointOnPath(const glm::vec3& p) const {
    return GetPointAtDistance(GetClosestDistanceAlongPath(p), EndOfPathInstruction::Stop);
}

}  // namespace engine
