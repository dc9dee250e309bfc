#pragma once
// A path sampled into evenly spaced vertices: flat arrays of points, rotations and
// distances, answered by distance. Agents call the distance queries every frame, so they
// are inline, allocation-free and O(1): with even spacing, the interval holding a distance
// is distance / spacing.
//
// Rotations: +z along the path, +y the path's up. Between two samples the point is
// interpolated linearly and the rotation by a normalised lerp of neighbouring quaternions
// (kept in one hemisphere when sampled, so the blend never takes the long way round).
//
// Distances within [0, length] are used as they are under every mode, so an agent at the
// very end of an open path stands at its end point. Beyond the ends: Loop wraps into
// [0, length), Reverse ping-pongs (mirrored at 0 and at length), Stop clamps. The rotation
// is always that of the path at the point, whichever way the agent happens to travel.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// One byte: walkers keep it beside their other per-frame fields.
enum class EndOfPathInstruction : uint8_t { Loop = 0, Reverse = 1, Stop = 2 };

class VertexPath {
public:
    // One vertex: 32 bytes, so a query touches at most two cache lines.
    struct Sample {
        glm::vec3 point{0.0f};
        float distance = 0.0f;  // arc length from the start
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Pose {
        glm::vec3 point{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    VertexPath() = default;

    // Builds from vertices evenly spaced along `length` (at least one vertex; vertex k at
    // distance k * length / (count - 1)). `tangents` are unit directions, `normals` unit and
    // perpendicular to them. A closed path repeats its first vertex at the end.
    void Assign(std::vector<glm::vec3> points, std::vector<glm::vec3> tangents,
                std::vector<glm::vec3> normals, double length, bool closed);

    // Builds from vertices at any rising distances (the first 0) by sampling that polyline
    // again at even spacing, with as many vertices.
    void AssignResampled(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                         const std::vector<glm::vec3>& normals, const std::vector<double>& distances,
                         bool closed);

    // The same path under an affine matrix (the world form of a local path). Under a
    // rotation, translation and uniform scale the vertices map one to one; a stretching
    // matrix changes the spacing along the path, so the path is sampled again.
    void AssignTransformed(const VertexPath& local, const glm::mat4& matrix);

    bool empty() const { return samples_.empty(); }
    int NumPoints() const { return static_cast<int>(samples_.size()); }
    float length() const { return length_; }
    float spacing() const { return spacing_; }
    bool isClosed() const { return closed_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const glm::vec3& GetPoint(int index) const { return samples_[static_cast<size_t>(index)].point; }
    const glm::vec3& GetTangent(int index) const { return tangents_[static_cast<size_t>(index)]; }
    const glm::vec3& GetNormal(int index) const { return normals_[static_cast<size_t>(index)]; }

    glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0.0f) : samples_[0].point;
        float f;
        const Sample* a = Locate(d, mode, f);
        return a[0].point + (a[1].point - a[0].point) * f;
    }

    glm::quat GetRotationAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        if (samples_.size() < 2) return samples_.empty() ? glm::quat(1, 0, 0, 0) : samples_[0].rotation;
        float f;
        const Sample* a = Locate(d, mode, f);
        return Nlerp(a[0].rotation, a[1].rotation, f);
    }

    // Point and rotation with one lookup: what a walking agent needs each frame. `at`, when
    // given, receives the first sample read (nullptr without samples), for an agent that
    // prefetches it again before its next query. Always inline: a call would return the pose
    // through memory, and thousands of agents ask every frame.
    [[gnu::always_inline]] Pose GetPoseAtDistance(float d,
                                                  EndOfPathInstruction mode = EndOfPathInstruction::Loop,
                                                  const Sample** at = nullptr) const {
        if (samples_.size() < 2) {
            if (at) *at = samples_.empty() ? nullptr : samples_.data();
            return samples_.empty() ? Pose{} : Pose{samples_[0].point, samples_[0].rotation};
        }
        float f;
        const Sample* a = Locate(d, mode, f);
        if (at) *at = a;
        return Pose{a[0].point + (a[1].point - a[0].point) * f, Nlerp(a[0].rotation, a[1].rotation, f)};
    }

    // Unit direction of travel along the path (its tangent) at a distance.
    glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;
    // Unit up of the path at a distance.
    glm::vec3 GetNormalAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const;

    // The distance along the path of the point closest to `p` (first one on ties); 0 when empty.
    float GetClosestDistanceAlongPath(const glm::vec3& p) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& p) const;

    // Distance as the queries use it: [0, length] kept, the rest mapped by the mode.
    float MapDistance(float d, EndOfPathInstruction mode) const {
        const float len = length_;
        if (d >= 0.0f && d <= len) return d;
        if (len <= 0.0f || std::isnan(d)) return 0.0f;
        switch (mode) {
            case EndOfPathInstruction::Loop: {
                float t = d - std::floor(d / len) * len;
                return t >= len || t < 0.0f ? 0.0f : t;  // rounding can land on len itself
            }
            case EndOfPathInstruction::Reverse: {
                const float period = 2.0f * len;
                float t = d - std::floor(d / period) * period;
                if (t > len) t = period - t;
                return t < 0.0f ? 0.0f : (t > len ? len : t);
            }
            case EndOfPathInstruction::Stop:
            default:
                return d < 0.0f ? 0.0f : len;
        }
    }

private:
    // The interval [i, i+1] holding the mapped distance, and the fraction within it.
    // Needs at least two samples.
    const Sample* Locate(float d, EndOfPathInstruction mode, float& fraction) const {
        const float x = MapDistance(d, mode) * invSpacing_;
        int i = static_cast<int>(x);
        if (i > lastInterval_) i = lastInterval_;
        const float f = x - static_cast<float>(i);
        fraction = f > 1.0f ? 1.0f : f;
        return samples_.data() + i;
    }

    [[gnu::always_inline]] static glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float f) {
        glm::quat q(a.w + (b.w - a.w) * f, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f,
                    a.z + (b.z - a.z) * f);
        float inv = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        return glm::quat(q.w * inv, q.x * inv, q.y * inv, q.z * inv);
    }

    void BuildRotations();

    std::vector<Sample> samples_;
    std::vector<glm::vec3> tangents_;
    std::vector<glm::vec3> normals_;
    float length_ = 0.0f;
    float spacing_ = 0.0f;
    float invSpacing_ = 0.0f;
    int lastInterval_ = 0;
    bool closed_ = false;
};

}  // namespace engine
