#pragma once
// A curve of cubic bezier segments through anchor points, open or closed, sampled into a
// VertexPath for the by-distance queries agents make every frame.
//
// Each anchor has two handles given relative to it: the in-handle shapes the segment that
// arrives at the anchor, the out-handle the one that leaves it. Segment k runs from anchor k
// to anchor k+1 (a closed path adds one from the last anchor back to the first) with control
// points anchor_k, anchor_k + out_k, anchor_k+1 + in_k+1, anchor_k+1.
//
// Sampling: vertices evenly spaced by arc length over the whole path, the spacing as close
// to `spacing` as a whole number of intervals allows, each vertex on the curve at its exact
// arc length. Distances are true arc lengths (integrated, not chord sums), so `length` does
// not depend on the spacing. An anchor falls between vertices unless the spacing meets it,
// so a sharp corner is cut by at most half a spacing.
//
// Up: the path's `up` (local +y by default) made perpendicular to the
// direction, turned over only where that keeps it continuous (a vertical loop stays
// inside-up instead of flipping); on vertical stretches the last up is carried along.
//
// Every change of the points re-samples the path and then raises `pathUpdated`.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "engine/VertexPath.h"

namespace engine {

class BezierPath {
public:
    struct Anchor {
        glm::vec3 position{0.0f};
        glm::vec3 inHandle{0.0f};   // relative to position
        glm::vec3 outHandle{0.0f};  // relative to position
    };

    static constexpr float kDefaultSpacing = 0.1f;
    static constexpr float kMinSpacing = 1e-3f;
    // A path is never cut into more vertices than this; the spacing is widened instead.
    static constexpr int kMaxVertices = 1 << 22;

    BezierPath() = default;
    explicit BezierPath(std::vector<Anchor> anchors, bool closed = false, float spacing = kDefaultSpacing);
    // Copies take the geometry, never the subscribers. Assigning is an edit: the target keeps
    // its own subscribers and raises pathUpdated.
    BezierPath(const BezierPath& other);
    BezierPath& operator=(const BezierPath& other);

    // A straight segment from a to b.
    static BezierPath Straight(const glm::vec3& a, const glm::vec3& b, float spacing = kDefaultSpacing);
    // An arc in the plane y = centre.y: point(angle) = centre + radius * (cos angle, 0, sin angle),
    // angles in degrees, from start to end (either way round). A sweep of 360 degrees or more
    // gives a closed circle. Radius must be positive.
    static BezierPath Arc(const glm::vec3& centre, float radius, float startDegrees, float endDegrees,
                          float spacing = kDefaultSpacing);
    // Straight legs through the points with every corner rounded to a circular arc of
    // `cornerRadius` (smaller where a leg is too short for it; 0 keeps sharp corners).
    // A closed polyline rounds the corner at the first point too.
    static BezierPath RoundedPolyline(const std::vector<glm::vec3>& points, float cornerRadius,
                                      bool closed = false, float spacing = kDefaultSpacing);

    // Geometry.
    const std::vector<Anchor>& anchors() const { return anchors_; }
    int NumAnchors() const { return static_cast<int>(anchors_.size()); }
    int NumSegments() const;
    bool isClosed() const { return closed_; }
    float spacing() const { return spacing_; }
    const glm::vec3& up() const { return up_; }
    // The four control points of a segment, and the exact curve at t in [0, 1].
    std::array<glm::vec3, 4> GetSegmentPoints(int segment) const;
    glm::vec3 EvaluateSegment(int segment, float t) const;

    // Edits (each re-samples and raises pathUpdated once).
    void SetAnchors(std::vector<Anchor> anchors, bool closed);
    void SetAnchor(int index, const Anchor& anchor);
    void AddAnchor(const Anchor& anchor);
    void SetClosed(bool closed);
    void SetSpacing(float spacing);
    void SetUp(const glm::vec3& up);
    // The same curve walked the other way: anchors in reverse order, handles swapped.
    void Reverse();

    // The sampled path, in the same space as the anchors.
    const VertexPath& path() const { return path_; }
    float length() const { return path_.length(); }
    glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path_.GetPointAtDistance(d, mode);
    }
    glm::quat GetRotationAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path_.GetRotationAtDistance(d, mode);
    }
    glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction mode = EndOfPathInstruction::Loop) const {
        return path_.GetDirectionAtDistance(d, mode);
    }
    float GetClosestDistanceAlongPath(const glm::vec3& p) const {
        return path_.GetClosestDistanceAlongPath(p);
    }

    // Rises with every change, so holders of derived data (a world-space copy) know when to rebuild.
    uint64_t version() const { return version_; }

    Event<> pathUpdated;

private:
    void Changed();
    void Resample();

    std::vector<Anchor> anchors_;
    bool closed_ = false;
    float spacing_ = kDefaultSpacing;
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    VertexPath path_;
    uint64_t version_ = 0;
};

}  // namespace engine
