/*
 * Turns anchors and handles into evenly spaced vertices with a direction and an up vector. The
 * constructor and the setters that accept a change store their input and end in Changed, which
 * runs Resample, stamps a version and raises pathUpdated; copying takes the finished samples
 * instead. Resample measures each segment with Cubic and Flattened, walks the total length in
 * equal steps and hands the result to VertexPath. Straight, Arc and RoundedPolyline build anchors
 * and pass them to the constructor.
 */
#include "engine/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Debug.h"

namespace engine {
namespace {

using dvec3 = glm::dvec3;

// One counter serves all paths, so two stamped paths never share a version and a copy is told
// apart from its source. The first stamp is 1; a default-constructed path stays at 0 until it
// changes.
uint64_t NextVersion() {
    static uint64_t next = 0;
    return ++next;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One cubic segment in double precision.
struct Cubic {
    dvec3 p0, p1, p2, p3;

    dvec3 Point(double t) const {
        double u = 1.0 - t;
        return p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t);
    }
    dvec3 Derivative(double t) const {
        double u = 1.0 - t;
        return (p1 - p0) * (3.0 * u * u) + (p2 - p1) * (6.0 * u * t) + (p3 - p2) * (3.0 * t * t);
    }
    double Speed(double t) const { return glm::length(Derivative(t)); }

    // Arc length between t0 and t1 (five-point Gauss-Legendre).
    double ArcLength(double t0, double t1) const {
        static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                        0.9061798459386640};
        static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                        0.2369268850561891, 0.2369268850561891};
        // The nodes lie in -1..1 and the weights add up to 2, so scaling by half the interval
        // gives a length: at constant speed 3 over t 0..1 the sum is 6 and the result 3.
        double half = 0.5 * (t1 - t0), mid = 0.5 * (t1 + t0), sum = 0.0;
        for (int i = 0; i < 5; ++i) sum += w[i] * Speed(mid + half * x[i]);
        return sum * half;
    }

    // Unit direction at t. Where a zero-length handle makes the derivative vanish, the
    // direction of the nearby curve is used instead.
    dvec3 Tangent(double t) const {
        dvec3 d = Derivative(t);
        double scale = glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2);
        if (glm::length(d) > 1e-9 * scale) return glm::normalize(d);
        // At the ends the window is one-sided: t = 0 compares the points at 0 and 0.0001. If those
        // coincide too, the chord decides, and without a chord +z does.
        const double h = 1e-4;
        dvec3 diff = Point(std::min(1.0, t + h)) - Point(std::max(0.0, t - h));
        if (glm::length(diff) > 1e-12 * scale) return glm::normalize(diff);
        diff = p3 - p0;
        return glm::length(diff) > 0.0 ? glm::normalize(diff) : dvec3(0, 0, 1);
    }
};

// A segment with its arc-length table.
struct Flattened {
    Cubic curve;
    std::vector<double> lengths;  // cumulative arc length at t = i / (size - 1)
    double length() const { return lengths.back(); }

    // The parameter at arc length s within the segment.
    double ParameterAt(double s, size_t& k) const {
        // k is the caller's cursor into the table and only moves forward, so within one segment s
        // must not decrease between calls, and k starts at 0 for a new segment. With lengths 0, 1,
        // 3 and s = 2, k stops at 1, and interpolating between t 0.5 and 1 gives a first guess of
        // 0.75.
        const size_t steps = lengths.size() - 1;
        while (k + 1 < steps && lengths[k + 1] < s) ++k;
        const double t0 = static_cast<double>(k) / static_cast<double>(steps);
        const double t1 = static_cast<double>(k + 1) / static_cast<double>(steps);
        double span = lengths[k + 1] - lengths[k];
        double t = span > 0.0 ? t0 + (s - lengths[k]) / span * (t1 - t0) : t0;
        // Newton steps refine the guess: the length error divided by the speed is the correction
        // in t. The clamp keeps t inside its table cell, and a near-zero speed, as at a
        // zero-length handle, ends the loop before the division.
        for (int iter = 0; iter < 4; ++iter) {
            double err = lengths[k] + curve.ArcLength(t0, t) - s;
            if (std::abs(err) < 1e-9 * (length() + 1.0)) break;
            double speed = curve.Speed(t);
            if (speed < 1e-12) break;
            t = std::clamp(t - err / speed, t0, t1);
        }
        return t;
    }
};

glm::vec3 AnyPerpendicular(const glm::vec3& t) {
    glm::vec3 axis = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(axis - t * glm::dot(axis, t));
}

}  // namespace

BezierPath::BezierPath(std::vector<Anchor> anchors, bool closed, float spacing)
    : anchors_(std::move(anchors)), closed_(closed) {
    SetSpacing(spacing);  // samples and stamps a version
}

BezierPath::BezierPath(const BezierPath& other)
    : anchors_(other.anchors_),
      closed_(other.closed_),
      spacing_(other.spacing_),
      up_(other.up_),
      path_(other.path_),
      version_(NextVersion()) {}

BezierPath& BezierPath::operator=(const BezierPath& other) {
    if (this == &other) return *this;
    anchors_ = other.anchors_;
    closed_ = other.closed_;
    spacing_ = other.spacing_;
    up_ = other.up_;
    path_ = other.path_;
    version_ = NextVersion();
    pathUpdated.Invoke();
    return *this;
}

int BezierPath::NumSegments() const {
    const int n = NumAnchors();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

std::array<glm::vec3, 4> BezierPath::GetSegmentPoints(int segment) const {
    const int n = NumAnchors();
    if (segment < 0 || segment >= NumSegments()) {
        Debug::LogError("BezierPath: no segment " + std::to_string(segment));
        glm::vec3 p = n > 0 ? anchors_[0].position : glm::vec3(0.0f);
        return {p, p, p, p};
    }
    // The modulo closes the loop: with four anchors on a closed path, segment 3 runs from anchor 3
    // to anchor 0.
    const Anchor& a = anchors_[static_cast<size_t>(segment)];
    const Anchor& b = anchors_[static_cast<size_t>((segment + 1) % n)];
    return {a.position, a.position + a.outHandle, b.position + b.inHandle, b.position};
}

glm::vec3 BezierPath::EvaluateSegment(int segment, float t) const {
    auto p = GetSegmentPoints(segment);
    Cubic c{dvec3(p[0]), dvec3(p[1]), dvec3(p[2]), dvec3(p[3])};
    return glm::vec3(c.Point(std::clamp(static_cast<double>(t), 0.0, 1.0)));
}

void BezierPath::SetAnchors(std::vector<Anchor> anchors, bool closed) {
    anchors_ = std::move(anchors);
    closed_ = closed;
    Changed();
}

void BezierPath::SetAnchor(int index, const Anchor& anchor) {
    if (index < 0 || index >= NumAnchors()) {
        Debug::LogError("BezierPath.SetAnchor: no anchor " + std::to_string(index));
        return;
    }
    anchors_[static_cast<size_t>(index)] = anchor;
    Changed();
}

void BezierPath::AddAnchor(const Anchor& anchor) {
    anchors_.push_back(anchor);
    Changed();
}

void BezierPath::SetClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    Changed();
}

void BezierPath::SetSpacing(float spacing) {
    // Written as a negation so that NaN, which fails this comparison, is also raised to the
    // minimum.
    if (!(spacing >= kMinSpacing)) {
        Debug::LogWarning("BezierPath: spacing " + std::to_string(spacing) + " raised to " +
                          std::to_string(kMinSpacing));
        spacing = kMinSpacing;
    }
    spacing_ = spacing;
    Changed();
}

void BezierPath::SetUp(const glm::vec3& up) {
    float l = glm::length(up);
    if (!(l > 1e-6f) || !Finite(up)) {
        Debug::LogError("BezierPath.SetUp: the up direction must be a non-zero vector");
        return;
    }
    up_ = up / l;
    Changed();
}

void BezierPath::Reverse() {
    // Anchors A B C D become D C B A, and on a closed path the rotation then gives A D C B.
    // Handles swap because the segment that arrived at an anchor now leaves it.
    std::reverse(anchors_.begin(), anchors_.end());
    for (Anchor& a : anchors_) std::swap(a.inHandle, a.outHandle);
    // A closed path keeps its first anchor where it was, walked the other way.
    if (closed_ && anchors_.size() > 1) std::rotate(anchors_.begin(), anchors_.end() - 1, anchors_.end());
    Changed();
}

// The order matters: subscribers are called last and so find the new samples under the new
// version.
void BezierPath::Changed() {
    Resample();
    version_ = NextVersion();
    pathUpdated.Invoke();
}

void BezierPath::Resample() {
    const int anchorCount = NumAnchors();
    for (const Anchor& a : anchors_) {
        if (!Finite(a.position) || !Finite(a.inHandle) || !Finite(a.outHandle)) {
            Debug::LogError("BezierPath: an anchor or handle is not a finite number; the path is empty");
            // Changed still stamps a version and raises the event afterwards, so holders learn
            // that the path became empty.
            path_ = VertexPath();
            return;
        }
    }

    // Arc-length tables of the segments that have a length.
    std::vector<Flattened> segments;
    double total = 0.0;
    for (int s = 0; s < NumSegments(); ++s) {
        auto p = GetSegmentPoints(s);
        Flattened f{Cubic{dvec3(p[0]), dvec3(p[1]), dvec3(p[2]), dvec3(p[3])}, {}};
        double polygon = glm::length(f.curve.p1 - f.curve.p0) + glm::length(f.curve.p2 - f.curve.p1) +
                         glm::length(f.curve.p3 - f.curve.p2);
        if (polygon < 1e-9) continue;
        // About two table cells per spacing, within 8 to 1024: a polygon of 10 at spacing 0.5 gets
        // 40 cells.
        size_t steps = static_cast<size_t>(std::clamp(std::ceil(2.0 * polygon / spacing_), 8.0, 1024.0));
        f.lengths.resize(steps + 1);
        f.lengths[0] = 0.0;
        for (size_t i = 0; i < steps; ++i) {
            double t0 = static_cast<double>(i) / static_cast<double>(steps);
            double t1 = static_cast<double>(i + 1) / static_cast<double>(steps);
            f.lengths[i + 1] = f.lengths[i] + f.curve.ArcLength(t0, t1);
        }
        if (f.length() < 1e-9) continue;
        total += f.length();
        segments.push_back(std::move(f));
    }

    std::vector<glm::vec3> points, tangents, normals;
    if (segments.empty()) {
        // Nothing to walk: a single vertex at the first anchor, if any.
        if (anchorCount > 0) {
            path_.Assign({anchors_[0].position}, {glm::vec3(0, 0, 1)}, {glm::vec3(0, 1, 0)}, 0.0, closed_);
        } else {
            path_ = VertexPath();
        }
        return;
    }

    // Even spacing over the whole path, as close to the asked one as a whole number of
    // intervals allows; every vertex lies on the curve at its exact arc length.
    const double intervals = std::clamp(std::round(total / static_cast<double>(spacing_)), 1.0,
                                        static_cast<double>(kMaxVertices - 1));
    // A total of 1.3 at spacing 0.5 rounds to 3 intervals of about 0.433, hence 4 vertices. On a
    // closed path the last vertex comes back to the first anchor, at distance total.
    const size_t count = static_cast<size_t>(intervals) + 1;
    const double step = total / intervals;
    points.reserve(count);
    tangents.reserve(count);
    size_t m = 0, cursor = 0;
    double segmentStart = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double at = i + 1 == count ? total : step * static_cast<double>(i);
        // A vertex exactly on a joint belongs to the later segment and takes its leaving
        // direction. The cursor restarts because it indexed the previous segment's table.
        while (m + 1 < segments.size() && at >= segmentStart + segments[m].length()) {
            segmentStart += segments[m].length();
            ++m;
            cursor = 0;
        }
        const Flattened& f = segments[m];
        const double local = std::clamp(at - segmentStart, 0.0, f.length());
        const double t = i + 1 == count ? 1.0 : f.ParameterAt(local, cursor);
        points.push_back(glm::vec3(i + 1 == count ? f.curve.p3 : f.curve.Point(t)));
        tangents.push_back(glm::vec3(f.curve.Tangent(t)));
    }

    // Up: the path's up made perpendicular to the direction, its sign kept continuous;
    // carried along where the path runs (nearly) parallel to it.
    normals.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& t = tangents[i];
        // Both vectors have unit length, so nl is the sine of the angle between them; below 0.001
        // the projected up is too short to give a steady direction.
        glm::vec3 n = up_ - t * glm::dot(up_, t);
        float nl = glm::length(n);
        if (nl > 1e-3f) {
            n /= nl;
            // Past the vertical of a loop the projected up switches sides: climbing at 80 degrees
            // from +x it leans towards -x, at 100 degrees towards +x. Turning it over keeps
            // neighbouring normals on one side.
            if (i > 0 && glm::dot(n, normals[i - 1]) < 0.0f) n = -n;
        } else if (i > 0) {
            n = normals[i - 1] - t * glm::dot(normals[i - 1], t);
            nl = glm::length(n);
            n = nl > 1e-6f ? n / nl : AnyPerpendicular(t);
        } else {
            n = AnyPerpendicular(t);
        }
        normals[i] = n;
    }
    path_.Assign(std::move(points), std::move(tangents), std::move(normals), total, closed_);
}

BezierPath BezierPath::Straight(const glm::vec3& a, const glm::vec3& b, float spacing) {
    // Handles of a third of the line space the four control points evenly, so t runs in proportion
    // to distance.
    glm::vec3 third = (b - a) / 3.0f;
    return BezierPath({Anchor{a, glm::vec3(0.0f), third}, Anchor{b, -third, glm::vec3(0.0f)}}, false,
                      spacing);
}

BezierPath BezierPath::Arc(const glm::vec3& centre, float radius, float startDegrees, float endDegrees,
                           float spacing) {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(startDegrees) ||
        !std::isfinite(endDegrees)) {
        Debug::LogError("BezierPath.Arc: the radius must be positive and the angles finite");
        return BezierPath({}, false, spacing);
    }
    double sweep = static_cast<double>(endDegrees) - static_cast<double>(startDegrees);
    const bool full = std::abs(sweep) >= 360.0;
    if (full) sweep = sweep > 0 ? 360.0 : -360.0;
    // Quarter turns at most per cubic: the handle rule below is then within 0.03 % of the circle.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
    const double step = glm::radians(sweep / pieces);
    // For a quarter turn at radius 1 this gives 4/3 * tan(22.5 degrees), about 0.5523. The
    // absolute angle keeps the length positive; dir carries the sense of travel.
    const double handle = 4.0 / 3.0 * std::tan(std::abs(step) / 4.0) * radius;
    const double dir = sweep >= 0 ? 1.0 : -1.0;
    std::vector<Anchor> anchors;
    // A full circle gets its last piece from the closing segment: 360 degrees makes 4 pieces from
    // 4 anchors, while an open sweep of 270 degrees makes 3 pieces and also needs 4.
    const int count = full ? pieces : pieces + 1;
    for (int i = 0; i < count; ++i) {
        double angle = glm::radians(static_cast<double>(startDegrees)) + step * i;
        dvec3 pos =
            dvec3(centre) + static_cast<double>(radius) * dvec3(std::cos(angle), 0.0, std::sin(angle));
        dvec3 along = dir * dvec3(-std::sin(angle), 0.0, std::cos(angle));
        anchors.push_back(Anchor{glm::vec3(pos), glm::vec3(-along * handle), glm::vec3(along * handle)});
    }
    if (!full) {
        anchors.front().inHandle = glm::vec3(0.0f);
        anchors.back().outHandle = glm::vec3(0.0f);
    }
    return BezierPath(std::move(anchors), full, spacing);
}

BezierPath BezierPath::RoundedPolyline(const std::vector<glm::vec3>& input, float cornerRadius, bool closed,
                                       float spacing) {
    // Works in passes: drop repeated points, replace each corner by arc anchors, merge anchors
    // that coincide, then give the straight legs their handles.
    std::vector<dvec3> pts;
    for (const glm::vec3& p : input) {
        if (!Finite(p)) {
            Debug::LogError("BezierPath.RoundedPolyline: a point is not a finite number");
            return BezierPath({}, false, spacing);
        }
        if (pts.empty() || glm::length(dvec3(p) - pts.back()) > 1e-6) pts.push_back(dvec3(p));
    }
    if (closed && pts.size() > 2 && glm::length(pts.front() - pts.back()) <= 1e-6) pts.pop_back();
    if (pts.size() < 2) {
        Debug::LogError("BezierPath.RoundedPolyline: needs at least two distinct points");
        return BezierPath({}, false, spacing);
    }
    const double radius =
        std::isfinite(cornerRadius) ? std::max(0.0, static_cast<double>(cornerRadius)) : 0.0;
    const size_t n = pts.size();

    struct Work {
        dvec3 position, in{0.0}, out{0.0};
        bool curvedOut = false;  // the segment leaving this anchor is part of a corner arc
    };
    std::vector<Work> work;
    for (size_t v = 0; v < n; ++v) {
        const bool corner = closed || (v > 0 && v + 1 < n);
        if (!corner || radius <= 0.0) {
            work.push_back(Work{pts[v]});
            continue;
        }
        const dvec3 prev = pts[(v + n - 1) % n], next = pts[(v + 1) % n];
        const dvec3 a = glm::normalize(pts[v] - prev), b = glm::normalize(next - pts[v]);
        // Rounding can push the dot product of two unit vectors just past 1, where acos returns
        // NaN.
        const double turn = std::acos(std::clamp(glm::dot(a, b), -1.0, 1.0));
        if (turn < 1e-4 || turn > glm::pi<double>() - 1e-3) {
            work.push_back(Work{pts[v]});  // straight on, or a reversal no arc can round
            continue;
        }
        // Tangent points on both legs; a short leg gives half of itself to each corner.
        double cut = radius * std::tan(turn / 2.0);
        // Halving lets the arcs at both ends of a leg meet but not overlap. A right-angle corner
        // with radius 1 wants a cut of 1; a leg of 1.5 limits it to 0.75, and r follows as 0.75.
        cut = std::min({cut, 0.5 * glm::length(pts[v] - prev), 0.5 * glm::length(next - pts[v])});
        const double r = cut / std::tan(turn / 2.0);
        // The part of b perpendicular to a points to the inside of the turn; the limits on turn
        // above keep it from vanishing.
        const dvec3 inward = glm::normalize(b - a * glm::dot(a, b));
        const dvec3 centre = pts[v] - a * cut + inward * r;
        const int pieces = std::max(1, static_cast<int>(std::ceil(turn / (glm::half_pi<double>()) - 1e-9)));
        const double handle = 4.0 / 3.0 * std::tan(turn / pieces / 4.0) * r;
        // theta = 0 gives the tangent point on the arriving leg and theta = turn the one on the
        // leaving leg. The outermost handles stay zero here for the leg pass to fill.
        for (int i = 0; i <= pieces; ++i) {
            double theta = turn * i / pieces;
            dvec3 pos = centre + r * (-inward * std::cos(theta) + a * std::sin(theta));
            dvec3 along = a * std::cos(theta) + inward * std::sin(theta);
            Work w{pos};
            if (i > 0) w.in = -along * handle;
            if (i < pieces) {
                w.out = along * handle;
                w.curvedOut = true;
            }
            work.push_back(w);
        }
    }
    // Straight legs between the corners; legs of no length are merged away.
    std::vector<Work> merged;
    for (const Work& w : work) {
        if (!merged.empty() && glm::length(w.position - merged.back().position) <= 1e-7) {
            // Two arcs that meet halfway along a leg share this anchor: it keeps the handle
            // arriving from the first and takes the one leaving into the second.
            merged.back().out = w.out;
            merged.back().curvedOut = w.curvedOut;
        } else {
            merged.push_back(w);
        }
    }
    if (closed && merged.size() > 2 &&
        glm::length(merged.front().position - merged.back().position) <= 1e-7) {
        merged.front().in = merged.back().in;
        merged.pop_back();
    }
    const size_t m = merged.size();
    const size_t legs = closed ? m : m - 1;
    for (size_t i = 0; i < legs; ++i) {
        Work& a = merged[i];
        Work& b = merged[(i + 1) % m];
        // Arc pieces already have their handles; thirds of the chord would flatten the corner.
        if (a.curvedOut) continue;
        dvec3 third = (b.position - a.position) / 3.0;
        a.out = third;
        b.in = -third;
    }
    std::vector<Anchor> anchors;
    for (const Work& w : merged)
        anchors.push_back(Anchor{glm::vec3(w.position), glm::vec3(w.in), glm::vec3(w.out)});
    return BezierPath(std::move(anchors), closed, spacing);
}

}  // namespace engine
