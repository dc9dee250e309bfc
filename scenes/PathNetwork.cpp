/*
 * Turns a park layout into path segments that refer to each other by index, and records which
 * segments each structure and island uses. The stops of each island are put in walking order and
 * its walkway ring is cut at them; queue lanes, bridge crossings and pier routes are then hung on
 * those cuts. Curves meet end to end in the space of the island they belong to, so points of
 * another island are shifted into it first. The first problem found ends the run with a message
 * and no network.
 */
#include "scenes/PathNetwork.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

#include "scenes/WorldLayout.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kWalkSpacing = 0.1f;
constexpr float kLaneSpacing = 0.05f;
constexpr float kBoatSpacing = 0.25f;
constexpr float kMinBranch = 0.5f;   // the shortest way from the walkway into a lane
constexpr float kMinStopGap = 0.6f;  // walkway length between two stops

using Kind = PathNetwork::Kind;
using Layout = WorldLayout;

// Three significant digits for the messages: 2.8648 becomes 2.86 and 123.4 becomes 123.
std::string Num(float v) {
    std::ostringstream out;
    out.precision(3);
    out << v;
    return out.str();
}

// Angles run from +x towards +z: 0 degrees gives (radius, 0, 0) and 90 gives (0, 0, radius), the
// same sense as atan2(z, x) in PlanStops.
glm::vec3 RingPoint(float radius, float degrees) {
    float a = degrees * kPi / 180.0f;
    return {radius * std::cos(a), 0.0f, radius * std::sin(a)};
}

// Degrees from the walkway entry, in [0, 360).
float FromEntry(float degrees, float entry) {
    // fmod keeps the sign of its first argument: a stop at 10 degrees with the entry at 350 gives
    // -340 and needs the extra turn to become 20.
    float rel = std::fmod(degrees - entry, 360.0f);
    return rel < 0 ? rel + 360.0f : rel;
}

// Unit direction on the ground. A vector with no horizontal part gives +x, which avoids a division
// by zero and still leaves a usable direction.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    float len = glm::length(v);
    return len > 0 ? v / len : glm::vec3(1, 0, 0);
}

// A place where the walkway ring is cut and can be left. A stop's position in its island's list is
// also the index of the walkway segment that ends at it.
struct Stop {
    std::string uid;
    enum class What { ride, bridge, pier, back } what = What::ride;
    // Points into the layout, which has to outlive the stops; for a way back it is the bridge
    // standing on the other island.
    const Layout::Structure* structure = nullptr;
    int fromIsland = -1;  // back: the island the bridge stands on
    float rel = 0;        // degrees from the entry
};

// Appends to a network owned by the caller and keeps only the planned stops for itself, so Run
// needs an empty network to start from.
class Generator {
public:
    Generator(const Layout& layout, PathNetwork& net) : layout_(layout), net_(net) {}

    bool Run() {
        net_.world = layout_.name;
        for (const auto& island : layout_.islands) net_.islandNames.push_back(island.name);
        net_.islands.resize(layout_.islands.size());
        stops_.resize(layout_.islands.size());
        for (size_t i = 0; i < layout_.islands.size(); ++i) {
            if (!PlanStops(static_cast<int>(i))) return false;
            BuildWalkway(static_cast<int>(i));
            BuildChestSpots(static_cast<int>(i));
        }
        // A separate pass, because BuildCrossing needs the first walkway segment of the target
        // island, and BuildReturn the stops and walkway of the bridge's island. The rings of all
        // islands must stand before any stop is built.
        for (size_t i = 0; i < layout_.islands.size(); ++i) {
            const auto& list = stops_[i];
            for (size_t k = 0; k < list.size(); ++k) {
                if (!BuildStop(static_cast<int>(i), static_cast<int>(k))) return false;
            }
        }
        return true;
    }

    std::string error;

private:
    // Returns false so that a builder can record the message and give up in one statement.
    bool Fail(const std::string& where, const std::string& problem) {
        error = "world " + layout_.name + ": " + where + ": " + problem;
        return false;
    }

    const Layout::Island& IslandAt(int i) const { return layout_.islands[static_cast<size_t>(i)]; }

    int IslandIndex(const std::string& name) const {
        for (size_t i = 0; i < layout_.islands.size(); ++i) {
            if (layout_.islands[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Where stop k of island i meets the walkway, in the island's space.
    glm::vec3 StopPoint(int i, int k) const {
        const auto& island = IslandAt(i);
        return RingPoint(island.walkwayRadius,
                         island.walkwayEntry + stops_[static_cast<size_t>(i)][static_cast<size_t>(k)].rel);
    }
    glm::vec3 EntryPoint(int i) const {
        const auto& island = IslandAt(i);
        return RingPoint(island.walkwayRadius, island.walkwayEntry);
    }
    // A point of island `from` in the space of island `to`.
    glm::vec3 Across(int from, int to, glm::vec3 p) const {
        // Islands differ only by their centres here, with no rotation: (5, 0, 0) on an island at x
        // = 100 is (65, 0, 0) for one at x = 40.
        return p + IslandAt(from).center - IslandAt(to).center;
    }

    // Hands out an index, not a pointer, because the list may move in memory as it grows. Indices
    // stay good since nothing is removed or reordered.
    int Add(int island, const std::string& name, Kind kind, engine::BezierPath path) {
        PathNetwork::Segment s;
        s.name = name;
        s.island = island;
        s.kind = kind;
        s.path = std::move(path);
        net_.segments.push_back(std::move(s));
        return static_cast<int>(net_.segments.size()) - 1;
    }
    // The reference holds only until the next Add; fetch it again after adding a segment.
    PathNetwork::Segment& Seg(int index) { return net_.segments[static_cast<size_t>(index)]; }

    // Finds or creates a structure's record. A bridge gets its crossing and its way back from two
    // islands, in either order, and whichever is built first creates the record. The reference
    // survives adding segments, but not adding another record.
    PathNetwork::Links& LinksFor(const std::string& uid, int island) {
        for (auto& l : net_.structures) {
            if (l.uid == uid) return l;
        }
        net_.structures.push_back({});
        net_.structures.back().uid = uid;
        net_.structures.back().island = island;
        return net_.structures.back();
    }

    // Makes the island's stop list: rides and bridges sorted by angle, then piers, then ways back
    // over bridges that end here. Fails when neighbours, or a stop and the entry, are too close,
    // or when an explicit position breaks that order.
    bool PlanStops(int i) {
        const auto& island = IslandAt(i);
        std::vector<Stop> body, tail;
        for (const auto& s : island.structures) {
            Stop stop;
            stop.uid = s.uid;
            stop.structure = &s;
            if (s.kind == Layout::Kind::pier) {
                stop.what = Stop::What::pier;
                tail.push_back(stop);
                continue;
            }
            stop.what = s.kind == Layout::Kind::bridge ? Stop::What::bridge : Stop::What::ride;
            // Without an explicit stop the walkway is left at the angle where the structure itself
            // stands, seen from the island's centre, so the way to it runs along the radius.
            float angle = s.stop ? *s.stop : std::atan2(s.at.z, s.at.x) * 180.0f / kPi;
            stop.rel = FromEntry(angle, island.walkwayEntry);
            body.push_back(stop);
        }
        std::stable_sort(body.begin(), body.end(),
                         [](const Stop& a, const Stop& b) { return a.rel < b.rel; });
        // Searches the layout, not stops_, so that bridges of islands not planned yet are found
        // too.
        for (size_t j = 0; j < layout_.islands.size(); ++j) {
            for (const auto& s : layout_.islands[j].structures) {
                if (s.kind != Layout::Kind::bridge || s.to != island.name) continue;
                Stop stop;
                stop.uid = s.uid;
                stop.what = Stop::What::back;
                stop.structure = &s;
                stop.fromIsland = static_cast<int>(j);
                tail.push_back(stop);
            }
        }
        // The way out comes after every ride: spread over the walkway's last stretch unless
        // placed explicitly.
        const float last = body.empty() ? 0.0f : body.back().rel;
        // The free stretch is split into one part more than there are tail stops, which keeps the
        // last one clear of the entry: after a last ride at 240, two stops land at 280 and 320. A
        // stop placed explicitly still uses up its share.
        for (size_t j = 0; j < tail.size(); ++j) {
            Stop& stop = tail[j];
            std::optional<float> placed =
                stop.what == Stop::What::back ? stop.structure->backStop : stop.structure->stop;
            stop.rel = placed ? FromEntry(*placed, island.walkwayEntry)
                              : last + (360.0f - last) * static_cast<float>(j + 1) /
                                           static_cast<float>(tail.size() + 1);
        }
        auto& stops = stops_[static_cast<size_t>(i)];
        stops = body;
        stops.insert(stops.end(), tail.begin(), tail.end());
        // The gap along the ring in degrees: 0.6 on a radius of 12 is 0.05 radians, about 2.9
        // degrees.
        const float minGap = kMinStopGap / island.walkwayRadius * 180.0f / kPi;
        float previous = 0;
        std::string previousName = "the entry";
        for (const Stop& stop : stops) {
            std::string name = stop.what == Stop::What::back ? "the way back over " + stop.uid : stop.uid;
            // The difference turns negative when a placed stop lies before its predecessor, so one
            // test covers both crowding and wrong order.
            if (stop.rel - previous < minGap)
                return Fail(island.name + "/walkway",
                            name + " (" + Num(stop.rel + island.walkwayEntry) +
                                " degrees) comes too close after " + previousName +
                                " or out of walking order (piers and ways back follow every ride)");
            previous = stop.rel;
            previousName = name;
        }
        // The ring closes at 360, so the last stop needs the same gap to the entry as the first.
        if (360.0f - previous < minGap && !stops.empty())
            return Fail(island.name + "/walkway", previousName + " comes too close before the entry");
        return true;
    }

    // Cuts the ring into one segment more than there are stops. An entry at 90 with stops 100 and
    // 250 degrees further on gives the arcs 90 to 190, 190 to 340 and 340 to 450. Without stops a
    // single segment covers the whole ring and follows itself.
    void BuildWalkway(int i) {
        const auto& island = IslandAt(i);
        const auto& stops = stops_[static_cast<size_t>(i)];
        auto& walkway = net_.islands[static_cast<size_t>(i)].walkway;
        const float entry = island.walkwayEntry;
        for (size_t k = 0; k <= stops.size(); ++k) {
            float from = entry + (k == 0 ? 0.0f : stops[k - 1].rel);
            float to = entry + (k == stops.size() ? 360.0f : stops[k].rel);
            engine::BezierPath arc =
                engine::BezierPath::Arc(glm::vec3(0.0f), island.walkwayRadius, from, to, kWalkSpacing);
            walkway.push_back(Add(i, "Walk" + std::to_string(k), Kind::walkway, std::move(arc)));
        }
        // The modulo leads the last segment back to the first, so whoever takes no branch walks
        // round again.
        for (size_t k = 0; k < walkway.size(); ++k) Seg(walkway[k]).next = walkway[(k + 1) % walkway.size()];
    }

    void BuildChestSpots(int i) {
        const auto& island = IslandAt(i);
        auto& spots = net_.islands[static_cast<size_t>(i)].chestSpots;
        // Evenly spread, 6 units beyond the island's radius: three chests stand at 30, 150 and 270
        // degrees. With no chests the loop doesn't run, so nothing is divided by zero.
        for (int c = 0; c < island.chests; ++c)
            spots.push_back(RingPoint(island.radius + 6.0f, 30.0f + 360.0f * static_cast<float>(c) /
                                                                        static_cast<float>(island.chests)));
    }

    // The walkway segment that starts at stop k (the one after its branch).
    int After(int i, int k) const {
        // Good for the last stop as well, since the ring has one segment more than stops.
        return net_.islands[static_cast<size_t>(i)].walkway[static_cast<size_t>(k) + 1];
    }
    int Before(int i, int k) const {
        return net_.islands[static_cast<size_t>(i)].walkway[static_cast<size_t>(k)];
    }

    // Attaches a branch to the segment that ends at stop k. Its next still leads on round the
    // ring, so the segment then has two ways out; those without a branch keep forceReturnNextPath
    // set.
    void Branch(int i, int k, int branch) {
        PathNetwork::Segment& walk = Seg(Before(i, k));
        walk.logic = branch;
        walk.forceReturnNextPath = false;
    }

    bool BuildStop(int i, int k) {
        const Stop& stop = stops_[static_cast<size_t>(i)][static_cast<size_t>(k)];
        switch (stop.what) {
            case Stop::What::ride:
                return BuildRide(i, k, *stop.structure);
            case Stop::What::bridge:
                return BuildCrossing(i, k, *stop.structure);
            case Stop::What::back:
                return BuildReturn(i, k, stop);
            case Stop::What::pier:
                return BuildPier(i, k, *stop.structure);
        }
        return true;
    }

    // Lays the branch and the queue lane on the straight line from the stop to the ride's
    // footprint. With a gap of 6, a footprint of 2 and five places of 0.6, the lane takes 3 and
    // the branch gets the remaining 1; below kMinBranch the build fails.
    bool BuildRide(int i, int k, const Layout::Structure& s) {
        const glm::vec3 start = StopPoint(i, k);
        const glm::vec3 u = Flat(s.at - start);
        const float gap = glm::length(glm::vec3(s.at.x - start.x, 0, s.at.z - start.z));
        const float lane = static_cast<float>(s.laneSlots) * s.laneSpacing;
        if (gap - s.footprint - lane < kMinBranch)
            return Fail(IslandAt(i).name + "/Paths/" + s.uid + "Branch",
                        "the queue lane of " + s.uid + " (" + std::to_string(s.laneSlots) + " places of " +
                            Num(s.laneSpacing) + ") needs " + Num(lane + kMinBranch) +
                            " between the walkway and the ride, there is " + Num(gap - s.footprint));
        // u points from the walkway to the ride, so subtracting it steps back towards the walkway:
        // front is the ride's end of the lane, back is where the branch hands over.
        const glm::vec3 front = s.at - u * s.footprint;
        const glm::vec3 back = front - u * lane;
        auto& links = LinksFor(s.uid, i);
        int branch =
            Add(i, s.uid + "Branch", Kind::branch, engine::BezierPath::Straight(start, back, kLaneSpacing));
        Seg(branch).structure = s.uid;
        links.branch = branch;
        Branch(i, k, branch);
        std::vector<int> slots(static_cast<size_t>(s.laneSlots));
        for (int n = 0; n < s.laneSlots; ++n) {
            // Each place is walked towards the ride. With a spacing of 0.6, place 0 runs from 0.6
            // before the front up to it and place 1 from 1.2 to 0.6, so the last place starts
            // exactly where the branch ends.
            glm::vec3 a = front - u * (s.laneSpacing * static_cast<float>(n + 1));
            glm::vec3 b = front - u * (s.laneSpacing * static_cast<float>(n));
            slots[static_cast<size_t>(n)] = Add(i, s.uid + "Slot" + std::to_string(n), Kind::lane,
                                                engine::BezierPath::Straight(a, b, kLaneSpacing));
        }
        // Released riders walk out beside the lane, on the side the walkway goes on to.
        glm::vec3 side(-u.z, 0, u.x);
        // The walking direction at the stop: on a circle walked with growing angle, the tangent is
        // the unit point 90 degrees further on. If side points against it, side is flipped.
        glm::vec3 along =
            RingPoint(1.0f, IslandAt(i).walkwayEntry +
                                stops_[static_cast<size_t>(i)][static_cast<size_t>(k)].rel + 90.0f);
        if (glm::dot(side, along) < 0) side = -side;
        // The offset of 1.2 keeps the exit off the lane. It ends at the stop itself, where the
        // next walkway segment begins, so riders rejoin the ring past this ride.
        int exit = Add(i, s.uid + "Exit", Kind::exit,
                       engine::BezierPath::RoundedPolyline({front + side * 1.2f, back + side * 1.2f, start},
                                                           0.5f, false, kLaneSpacing));
        Seg(branch).next = slots.back();
        // Counts down without an unsigned index dropping below zero: three places link 2 to 1 and
        // 1 to 0. Place 0 is linked separately because it leads out of the lane.
        for (size_t n = slots.size(); n-- > 1;) Seg(slots[n]).next = slots[n - 1];
        Seg(slots.front()).isEndQueuePath = true;
        Seg(slots.front()).next = exit;
        Seg(exit).next = After(i, k);
        links.queuePaths = slots;
        links.reservePath = exit;
        return true;
    }

    // The curve belongs to this island but ends at the other one's entry, so that point is shifted
    // over first. The bridge's target has to name an island of the layout.
    bool BuildCrossing(int i, int k, const Layout::Structure& s) {
        const int to = IslandIndex(s.to);
        const glm::vec3 arrive = Across(to, i, EntryPoint(to));
        int cross = Add(
            i, s.uid + "Cross", Kind::crossing,
            engine::BezierPath::RoundedPolyline({StopPoint(i, k), s.at, arrive}, 3.0f, false, kWalkSpacing));
        Seg(cross).structure = s.uid;
        Seg(cross).next = net_.islands[static_cast<size_t>(to)].walkway.front();
        Branch(i, k, cross);
        LinksFor(s.uid, i).branch = cross;
        return true;
    }

    // Built on the island the bridge leads to, and ends at the bridge's stop on its home island.
    // That stop is looked up by uid, because both the end point and the segment to continue on
    // follow from its place in the order.
    bool BuildReturn(int i, int k, const Stop& stop) {
        const Layout::Structure& s = *stop.structure;
        const int from = stop.fromIsland;
        int bridgeStop = -1;
        const auto& fromStops = stops_[static_cast<size_t>(from)];
        for (size_t n = 0; n < fromStops.size(); ++n) {
            if (fromStops[n].what == Stop::What::bridge && fromStops[n].uid == s.uid)
                bridgeStop = static_cast<int>(n);
        }
        if (bridgeStop < 0)
            return Fail(IslandAt(from).name + "/walkway", s.uid + " has no stop on the walkway");
        const glm::vec3 home = Across(from, i, StopPoint(from, bridgeStop));
        const glm::vec3 bridge = Across(from, i, s.at);
        glm::vec3 d = Flat(home - StopPoint(i, k));
        // At right angles to the way home. Passing the bridge 1.5 to this side keeps the curve
        // apart from the outward crossing, which is laid through the bridge's own position.
        glm::vec3 side(-d.z, 0, d.x);
        int back = Add(i, s.uid + "Return", Kind::crossing,
                       engine::BezierPath::RoundedPolyline({StopPoint(i, k), bridge + side * 1.5f, home},
                                                           3.0f, false, kWalkSpacing));
        Seg(back).structure = s.uid;
        // Continues behind the bridge's stop, not at the entry, so the visitor doesn't start the
        // home ring over again.
        Seg(back).next = After(from, bridgeStop);
        Branch(i, k, back);
        // The record belongs to the bridge's home island, although this segment lies on the other
        // one.
        LinksFor(s.uid, from).returnPath = back;
        return true;
    }

    // Works in the pier's own frame, o out to sea and t across it: facing 0 gives o = +z and t =
    // -x, facing 90 gives o = +x and t = +z. Arrivals walk 0.8 to the -t side and departures 0.8
    // to the +t side, so the two streams stay apart.
    bool BuildPier(int i, int k, const Layout::Structure& s) {
        const float f = s.facing * kPi / 180.0f;
        const glm::vec3 o(std::sin(f), 0, std::cos(f));  // out to sea
        const glm::vec3 t(-o.z, 0, o.x);
        const glm::vec3 q = s.at;
        const glm::vec3 head = q + o * 6.0f;
        // The out-lane gets what the length of 6 leaves after 0.8 at the shore end and 0.6 at the
        // head. Fifteen places are about 0.307 long; sixteen would be 0.2875 and fail.
        const float spacing = 4.6f / static_cast<float>(s.outSlots);
        if (spacing < 0.3f)
            return Fail(IslandAt(i).name + "/" + s.uid,
                        std::to_string(s.outSlots) + " out-lane places do not fit on the pier (at most 15)");
        auto& links = LinksFor(s.uid, i);
        const std::string& id = s.uid;

        // Arrivals: off the boat, along the pier, over its bridge onto the walkway.
        int reserve = Add(i, id + "Reserve", Kind::pier,
                          engine::BezierPath::Straight(head - t * 0.8f, q - t * 0.8f, kLaneSpacing));
        int bridge =
            Add(i, id + "Bridge", Kind::pier,
                engine::BezierPath::RoundedPolyline({q - t * 0.8f, q - t * 0.8f - o * 2.0f, EntryPoint(i)},
                                                    1.0f, false, kWalkSpacing));
        Seg(reserve).next = bridge;
        Seg(bridge).isEndQueuePath = true;
        Seg(bridge).next = net_.islands[static_cast<size_t>(i)].walkway.front();

        // Departures: the walkway's branch, then the out-lane to the boarding point.
        int exitBranch =
            Add(i, id + "ExitBranch", Kind::branch,
                engine::BezierPath::RoundedPolyline({StopPoint(i, k), q + t * 0.8f - o * 2.0f, q + t * 0.8f},
                                                    1.0f, false, kWalkSpacing));
        // No next is set on this segment: having an owner is what ends its route in CheckSegment.
        Seg(exitBranch).structure = id;
        Branch(i, k, exitBranch);
        links.branch = exitBranch;
        const glm::vec3 laneStart = q + t * 0.8f + o * 0.8f;
        int leave = Add(i, id + "Leave", Kind::pier,
                        engine::BezierPath::Straight(q + t * 0.8f, laneStart, kLaneSpacing));
        std::vector<int> out(static_cast<size_t>(s.outSlots));
        auto lanePoint = [&](int n) {
            // Place n runs from point n + 1 to point n. The outermost point lies 0.6 + 4.6 = 5.2
            // back from the head, which is 0.8 out from the shore end, just where Leave stops.
            return head + t * 0.8f - o * (0.6f + spacing * static_cast<float>(n));
        };
        for (int n = 0; n < s.outSlots; ++n)
            out[static_cast<size_t>(n)] =
                Add(i, id + "Out" + std::to_string(n), Kind::lane,
                    engine::BezierPath::Straight(lanePoint(n + 1), lanePoint(n), kLaneSpacing));
        int board = Add(i, id + "Board", Kind::pier,
                        engine::BezierPath::Straight(lanePoint(0), head + o * 1.2f, kLaneSpacing));
        Seg(leave).next = out.back();
        for (size_t n = out.size(); n-- > 1;) Seg(out[n]).next = out[n - 1];
        Seg(out.front()).next = board;
        Seg(board).next = board;  // waits there for a boat that takes people on
        links.reservePath = reserve;
        links.leavePath = leave;
        links.queuePathsOut = out;
        links.jumpPath = board;

        // The boat route: in from the open sea, alongside the pier head, out the other way.
        const glm::vec3 dock = head + o * 1.5f;
        const glm::vec3 approach = head + o * 3.0f + t * 9.0f;
        // The far points scale with the route while those near the pier are fixed: a route of 40
        // starts 40 out and 30 aside, then passes 16 out and 14 aside. Each of the four curves
        // starts where the one before ends, so the boat doesn't jump.
        const float reach = s.route;
        int start = Add(i, id + "BoatStart", Kind::boat,
                        engine::BezierPath::RoundedPolyline({q + o * reach + t * (reach * 0.75f),
                                                             q + o * (reach * 0.4f) + t * 14.0f, approach},
                                                            4.0f, false, kBoatSpacing));
        int docking = Add(i, id + "Dock", Kind::boat,
                          engine::BezierPath::RoundedPolyline({approach, dock + t * 3.0f, dock}, 2.0f, false,
                                                              kBoatSpacing));
        int depart =
            Add(i, id + "Depart", Kind::boat,
                engine::BezierPath::RoundedPolyline({dock, dock - t * 4.0f, head + o * 4.0f - t * 10.0f},
                                                    2.0f, false, kBoatSpacing));
        int end = Add(i, id + "BoatEnd", Kind::boat,
                      engine::BezierPath::RoundedPolyline(
                          {head + o * 4.0f - t * 10.0f, q + o * (reach * 0.4f) - t * 14.0f,
                           q + o * reach - t * (reach * 0.75f)},
                          4.0f, false, kBoatSpacing));
        Seg(start).next = docking;
        Seg(docking).structure = id;
        Seg(docking).next = depart;
        Seg(depart).next = end;
        // Neither a next nor an owner is set here, so the flag is what makes this a proper end of
        // the route.
        Seg(end).isEndPath = true;
        links.boatStartPath = start;
        // Stops at the dock; Depart and BoatEnd are reached through next.
        links.boatTrip = {start, docking};
        return true;
    }

    const Layout& layout_;
    PathNetwork& net_;
    // Indexed by island, then by stop in walking order.
    std::vector<std::vector<Stop>> stops_;
};

}  // namespace

// The pointer leads into structures and goes stale when that list grows; null means there is no
// record with this uid.
const PathNetwork::Links* PathNetwork::Find(const std::string& uid) const {
    for (const auto& l : structures) {
        if (l.uid == uid) return &l;
    }
    return nullptr;
}

// Takes any number, -1 included, because the check also names segments by links that may be bad.
std::string PathNetwork::Name(int segment) const {
    if (segment < 0 || segment >= static_cast<int>(segments.size())) return "(none)";
    const Segment& s = segments[static_cast<size_t>(segment)];
    std::string island = s.island >= 0 && s.island < static_cast<int>(islandNames.size())
                             ? islandNames[static_cast<size_t>(s.island)]
                             : "?";
    return island + "/Paths/" + s.name;
}

// A failed run drops the half-built network and hands over only the message; error may be null.
std::optional<PathNetwork> PathNetwork::Generate(const WorldLayout& layout, std::string* error) {
    PathNetwork net;
    Generator generator(layout, net);
    if (!generator.Run()) {
        if (error) *error = generator.error;
        return std::nullopt;
    }
    return net;
}
