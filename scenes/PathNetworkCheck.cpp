/*
 * Follows the links of a finished network from segment to segment, as visitors and boats would,
 * and stops at the first fault with a message naming the place. Segments come first, then the
 * walkway of each island, then each structure of the layout against its record in the network. The
 * walkways have to be tested before the structures, since the pier check reads an island's first
 * walkway segment without asking whether there is one. The network itself is only read.
 */
#include "scenes/PathNetworkCheck.h"

#include <set>
#include <vector>

#include "scenes/PathNetwork.h"
#include "scenes/WorldLayout.h"

namespace {

class Checker {
public:
    Checker(const PathNetwork& net, const WorldLayout& layout) : net_(net), layout_(layout) {}

    bool Run() {
        for (int i = 0; i < Count(); ++i) {
            if (!CheckSegment(i)) return false;
        }
        for (size_t i = 0; i < net_.islands.size(); ++i) {
            if (net_.islands[i].walkway.empty())
                return Fail(net_.islandNames[i] + "/Paths", "the island has no walkway");
        }
        for (const auto& island : layout_.islands) {
            for (const auto& s : island.structures) {
                if (!CheckStructure(island, s)) return false;
            }
        }
        return true;
    }

    std::string error;

private:
    int Count() const { return static_cast<int>(net_.segments.size()); }
    const PathNetwork::Segment& Seg(int i) const { return net_.segments[static_cast<size_t>(i)]; }
    bool Valid(int i) const { return i >= 0 && i < Count(); }

    bool Fail(const std::string& where, const std::string& problem) {
        error = "world " + net_.world + ": " + where + ": " + problem;
        return false;
    }
    bool FailAt(int segment, const std::string& problem) { return Fail(net_.Name(segment), problem); }

    bool CheckSegment(int i) {
        const auto& s = Seg(i);
        if (s.path.length() < 0.05f) return FailAt(i, "the segment has no length");
        // -1 stands for no link and is fine here; any other number has to be an index into the
        // segments.
        for (int link : {s.next, s.logic, s.jump}) {
            if (link != -1 && !Valid(link)) return FailAt(i, "links to a segment that does not exist");
        }
        if (s.logic != -1 && Seg(s.logic).structure.empty())
            return FailAt(i, "its branch " + net_.Name(s.logic) + " belongs to no structure");
        // Follow the default successors: a structure, an end segment or a loop ends the route.
        std::set<int> seen;
        for (int at = i;;) {
            const auto& seg = Seg(at);
            // Coming back to a segment already seen is a loop and counts as a good end: a walkway
            // ring passes this way, and so does a boarding segment that follows itself.
            if (!seg.structure.empty() || seg.isEndPath || !seen.insert(at).second) return true;
            if (seg.next == -1)
                return FailAt(at,
                              "the route ends nowhere (no next segment, no structure, not an end segment)");
            at = seg.next;
        }
    }

    // Looks only at the walkway of the structure's own island, so a branch from another island's
    // ring doesn't count.
    bool IsWalkwayBranch(const PathNetwork::Links& l, int target) const {
        for (int w : net_.islands[static_cast<size_t>(l.island)].walkway) {
            if (Seg(w).logic == target) return true;
        }
        return false;
    }

    // Follows next from `from` and tells whether `to` is reached (before a loop or the end).
    bool Reaches(int from, int to) const {
        std::set<int> seen;
        // The start itself counts, so Reaches(a, a) is true at once. The set ends the walk when a
        // loop comes round without meeting the target.
        for (int at = from; Valid(at) && seen.insert(at).second; at = Seg(at).next) {
            if (at == to) return true;
        }
        return false;
    }

    bool CheckStructure(const WorldLayout::Island& island, const WorldLayout::Structure& s) {
        const PathNetwork::Links* l = net_.Find(s.uid);
        const std::string where = island.name + "/" + s.uid;
        if (!l) return Fail(where, "has no paths");
        // Tested for every kind before the switch, so CheckRide can start from the branch without
        // testing it again.
        if (!Valid(l->branch) || !IsWalkwayBranch(*l, l->branch))
            return Fail(where, "no walkway branch leads to it");
        switch (s.kind) {
            case WorldLayout::Kind::ride:
            case WorldLayout::Kind::coaster:
                return CheckRide(where, *l);
            case WorldLayout::Kind::bridge:
                if (!Valid(l->returnPath)) return Fail(where, "has no way back from " + s.to);
                return true;
            case WorldLayout::Kind::pier:
                return CheckPier(where, *l);
        }
        return true;
    }

    bool CheckRide(const std::string& where, const PathNetwork::Links& l) {
        if (l.queuePaths.empty()) return Fail(where, "has no queue lane");
        if (!Valid(l.reservePath)) return Fail(where, "has no way out for released riders");
        int front = l.queuePaths.front();
        // A bad index can still go into FailAt, since Name answers "(none)" for it.
        if (!Valid(front) || !Seg(front).isEndQueuePath)
            return FailAt(front, "the front place does not end the queue");
        // The lane is walked from the back place to the front one.
        for (size_t n = l.queuePaths.size(); n-- > 0;) {
            // The back place is entered from the branch, the others from the place behind them:
            // three places test branch to 2, 2 to 1 and 1 to 0.
            int from = n + 1 < l.queuePaths.size() ? l.queuePaths[n + 1] : l.branch;
            if (Seg(from).next != l.queuePaths[n])
                return FailAt(from, "does not lead to the next place of the lane");
        }
        return true;
    }

    // Checks the three routes of a pier in turn: from the boat onto the walkway, down the out-lane
    // to the boarding segment, and the boat's way in and out again.
    bool CheckPier(const std::string& where, const PathNetwork::Links& l) {
        if (!Valid(l.reservePath)) return Fail(where, "has no way off the boat");
        int walkIn = net_.islands[static_cast<size_t>(l.island)].walkway.front();
        bool entered = false;
        std::set<int> seen;
        // Goes from the boat to the first segment that ends the queue, and only that one is
        // judged. Running into a loop or a missing next before it leaves entered false.
        for (int at = l.reservePath; Valid(at) && seen.insert(at).second; at = Seg(at).next) {
            if (Seg(at).isEndQueuePath) {
                if (Seg(at).next != walkIn)
                    return FailAt(at, "the pier's bridge must lead onto the island's first walkway segment");
                entered = true;
                break;
            }
        }
        if (!entered) return Fail(where, "the pier's bridge does not end the pier queue");
        if (l.queuePathsOut.empty()) return Fail(where, "has no out-lane");
        if (!Valid(l.leavePath) || !Reaches(l.leavePath, l.queuePathsOut.front()))
            return Fail(where, "the out-lane is not walked from the back place to the boarding end");
        if (!Valid(l.jumpPath) || Seg(l.queuePathsOut.front()).next != l.jumpPath)
            return FailAt(l.queuePathsOut.front(), "does not lead to the boarding segment");
        // Starts one step on, because Reaches would accept the boarding segment itself at once. A
        // segment that is its own next passes on the first step.
        if (!Reaches(Seg(l.jumpPath).next, l.jumpPath))
            return FailAt(l.jumpPath, "the boarding segment must lead back to itself");
        if (!Valid(l.boatStartPath) || l.boatTrip.empty() || l.boatTrip.front() != l.boatStartPath)
            return Fail(where, "has no boat route");
        int dock = l.boatTrip.back();
        // The last entry of the trip is where the boat calls, so it has to carry this pier's uid
        // and not merely exist.
        if (!Valid(dock) || Seg(dock).structure != l.uid)
            return FailAt(dock, "the boat trip does not end at the pier");
        if (!Reaches(l.boatStartPath, dock))
            return FailAt(l.boatStartPath, "the boat route does not reach the pier");
        // Stricter than CheckSegment, which accepts a loop or an owner as the end: from the dock
        // on, the boat has to arrive at a segment flagged as the end.
        std::set<int> route;
        for (int at = dock; Valid(at) && route.insert(at).second; at = Seg(at).next) {
            if (Seg(at).isEndPath) return true;
        }
        return FailAt(dock, "the boat route does not end in an end segment after the pier");
    }

    const PathNetwork& net_;
    const WorldLayout& layout_;
};

}  // namespace

// The message is written only on failure, and error may be null.
bool PathNetworkCheck::Validate(const PathNetwork& network, const WorldLayout& layout, std::string* error) {
    Checker checker(network, layout);
    if (checker.Run()) return true;
    if (error) *error = checker.error;
    return false;
}
