// The park's path network: generated from the shipped layout it passes its own check and
// every visitor can always walk home; faults in a layout or in the links are named.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "scenes/PathNetwork.h"
#include "scenes/PathNetworkCheck.h"
#include "scenes/WorldLayout.h"

namespace {

// A failed read is recorded with EXPECT rather than ASSERT, because gtest's fatal checks can only
// stand in functions that return void. The test therefore goes on with whatever text it has.
std::string ShippedLayoutText() {
    std::string text, error;
    EXPECT_TRUE(
        engine::AtomicFile::Read(std::string(ISLE_SOURCE_DIR) + "/assets/world/World01.json", text, &error))
        << error;
    return text;
}

// Passes the name World01.json as the source, which is why the expected messages below begin with
// it. If parsing fails, the failure is recorded with the parser's own error and an empty layout is
// returned, so nothing dereferences a missing one.
WorldLayout Parse(const std::string& text) {
    std::string error;
    auto layout = WorldLayout::Parse(text, "World01.json", &error);
    EXPECT_TRUE(layout) << error;
    return layout ? *layout : WorldLayout{};
}

// Works like Parse: a refused layout is recorded as a failure with its reason, and the caller gets
// an empty network in its place.
PathNetwork Generate(const WorldLayout& layout) {
    std::string error;
    auto net = PathNetwork::Generate(layout, &error);
    EXPECT_TRUE(net) << error;
    return net ? *net : PathNetwork{};
}

// Looks a segment up by its full display name, as in Island0/Paths/Walk2, so the tests do not
// depend on indices. An unknown name fails the test and yields 0, which callers may use as an
// index as long as the network has a segment.
int SegmentNamed(const PathNetwork& net, const std::string& name) {
    for (size_t i = 0; i < net.segments.size(); ++i) {
        if (net.Name(static_cast<int>(i)) == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no segment " << name;
    return 0;
}

// The walk of a visitor that every ride turns away (all full) and every bridge lets pass:
// the number of walkway segments until it reaches its own pier's branch, or -1.
int StepsHome(const PathNetwork& net, int start, const std::string& pier) {
    // A structure counts as a bridge here when it has a returnPath; the walk recognises its
    // branches by the owner's uid.
    std::set<std::string> bridges;
    for (const auto& l : net.structures) {
        if (l.returnPath >= 0) bridges.insert(l.uid);
    }
    int at = start;
    // The step limit turns a ring of links that never meets the pier into -1 instead of a hang.
    // The walk relies on each segment it meets having a next.
    for (int steps = 0; steps < 1000; ++steps) {
        const auto& seg = net.segments[static_cast<size_t>(at)];
        // forceReturnNextPath overrides the segment's logic link, so a branch hanging there is
        // ignored and the walk goes straight on.
        int branch = seg.forceReturnNextPath ? -1 : seg.logic;
        if (branch >= 0) {
            const std::string& owner = net.segments[static_cast<size_t>(branch)].structure;
            // The steps already taken are returned, so a start on the segment that carries the
            // pier's own branch gives 0.
            if (owner == pier) return steps;
            if (bridges.count(owner)) {
                // Crossing means going on from the segment after the branch. The continue keeps
                // the plain next link below from undoing that move, and the hop still costs one
                // step.
                at = net.segments[static_cast<size_t>(branch)].next;
                continue;
            }
        }
        // Reached for plain segments and for branches of rides or of other piers, which this
        // visitor passes by.
        at = seg.next;
    }
    return -1;
}

TEST(PathNetwork, TheShippedParkPassesItsCheckAndEveryVisitorCanWalkHome) {
    WorldLayout layout = Parse(ShippedLayoutText());
    PathNetwork net = Generate(layout);
    std::string error;
    EXPECT_TRUE(PathNetworkCheck::Validate(net, layout, &error)) << error;
    // Every ride's lane: front place first, ending the queue; released riders walk back.
    for (const auto& island : layout.islands) {
        for (const auto& s : island.structures) {
            const PathNetwork::Links* l = net.Find(s.uid);
            // Fatal, because the links are dereferenced on the lines that follow.
            ASSERT_NE(l, nullptr) << s.uid;
            if (s.kind == WorldLayout::Kind::ride || s.kind == WorldLayout::Kind::coaster) {
                // The lane must have one queue segment for each slot in the layout. The check is
                // fatal so that a lane of the wrong length is not read through front().
                ASSERT_EQ(l->queuePaths.size(), static_cast<size_t>(s.laneSlots)) << s.uid;
                EXPECT_TRUE(net.segments[static_cast<size_t>(l->queuePaths.front())].isEndQueuePath) << s.uid;
                EXPECT_GE(l->reservePath, 0) << s.uid;
            }
        }
    }
    // From anywhere on any walkway, with every bridge open and every ride full, a visitor of
    // each pier reaches its own pier.
    for (const char* pier : {"PR00", "PR01", "PR02"}) {
        for (const auto& island : net.islands) {
            // Each walkway segment serves as a start for each of the three piers, so visitors
            // standing on an island without their pier have to find the bridges that lead to it.
            for (int w : island.walkway)
                EXPECT_GE(StepsHome(net, w, pier), 0) << pier << " from " << net.Name(w);
        }
    }
    // On each island, the way out comes after every ride.
    for (const auto& island : net.islands) {
        // Latches once a way out has been met while following the walkway in order; from then on a
        // ride branch is an error.
        bool out = false;
        for (int w : island.walkway) {
            const auto& seg = net.segments[static_cast<size_t>(w)];
            if (seg.logic < 0) continue;
            const auto& branch = net.segments[static_cast<size_t>(seg.logic)];
            // A ride is a branch whose owner's uid does not start with PR. rfind with position 0
            // can match only at the start, so a PR further along the name would not count.
            bool ride = branch.kind == PathNetwork::Kind::branch && branch.structure.rfind("PR", 0) != 0;
            EXPECT_FALSE(out && ride)
                << net.Name(w) << " offers " << branch.structure << " after the way out";
            // Pier branches set the latch, and so does a link to any kind other than branch or
            // crossing. A crossing is neutral: it neither counts as a ride nor closes the list of
            // rides.
            out |= !ride && branch.kind != PathNetwork::Kind::crossing;
        }
    }
}

// Each case puts one bad value into a fresh copy of the shipped layout and expects the error to
// contain the given text, so a message may be only the telling part of the full line.
TEST(PathNetwork, LayoutFaultsNameTheirPlace) {
    struct Case {
        const char* name;
        const char* pointer;  // into the shipped layout
        nlohmann::json value;
        const char* message;
    };
    // The value replaces the whole node at the pointer, so a lane given as only slots or only
    // spacing loses its other fields. The integer cases are picked to look harmless once wrapped
    // to 32 bits: 4294967306 would become 10 and -4294967295 would become 1. Likewise 1e300 is far
    // above the largest float, about 3.4e38, and would turn infinite.
    const Case cases[] = {
        {"a lane too long for the gap",
         "/islands/0/structures/1/lane",
         {{"slots", 9}},
         "Island0/Paths/ST00Branch: the queue lane of ST00 (9 places of 0.8) needs"},
        {"a pier placed before a ride", "/islands/0/structures/0/stop", 200,
         "Island0/walkway: PR00 (200 degrees) comes too close after"},
        {"a bridge to nowhere", "/islands/1/structures/5/to", "Atlantis",
         "World01.json: /islands/1/structures/5/to: no island is named \"Atlantis\""},
        {"a lane on a bridge",
         "/islands/1/structures/5/lane",
         {{"slots", 2}},
         "/islands/1/structures/5: only rides have a queue lane"},
        {"an out-lane on a ride", "/islands/1/structures/0/outSlots", 3,
         "/islands/1/structures/0: only piers have an out-lane and a boat route"},
        // Values beyond int or float range are refused, not wrapped or made infinite.
        {"a visitor cap past int range", "/maximumVisitor", 4294967306ULL,
         "World01.json: /maximumVisitor: expected an integer from 0 to 2147483647, found 4294967306"},
        {"seats far below zero", "/islands/0/structures/1/seats", -4294967295LL,
         "/islands/0/structures/1/seats: expected an integer from 0 to 2147483647, found -4294967295"},
        {"a radius past float range", "/islands/0/radius", 1e300,
         "/islands/0/radius: expected a number in the float range, found 1e+300"},
        {"a centre past float range",
         "/islands/0/center",
         {0.0, -1e300, 0.0},
         "/islands/0/center/1: expected a number in the float range, found -1e+300"},
        {"a centre of two numbers",
         "/islands/0/center",
         {0.0, 1.0},
         "/islands/0/center: expected [x, y, z], found 2 values"},
        {"a walkway too tight",
         "/islands/0/walkway",
         {{"radius", 1}},
         "/islands/0/walkway/radius: expected a number of at least 2, found 1"},
        {"a lane spacing too short",
         "/islands/0/structures/1/lane",
         {{"spacing", 0.1}},
         "/islands/0/structures/1/lane/spacing: expected a number of at least 0.3, found 0.1"},
        {"a pier route too short", "/islands/0/structures/0/route", 10,
         "/islands/0/structures/0/route: expected a number of at least 15, found 10"},
        {"a misspelt field", "/islands/0/structures/1/seat", 4,
         "/islands/0/structures/1/seat: unknown field"},
        {"a kind by number", "/islands/0/structures/1/kind", 0,
         "/islands/0/structures/1/kind: expected a string, found a number"},
        {"a kind nobody knows", "/islands/0/structures/1/kind", "carousel",
         "/islands/0/structures/1/kind: expected ride, bridge, pier or coaster, found \"carousel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json doc = nlohmann::json::parse(ShippedLayoutText());
        // Indexing with a JSON pointer adds a missing key to an object, which is how the misspelt
        // field gets into the document.
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::string error;
        auto layout = WorldLayout::Parse(doc.dump(), "World01.json", &error);
        // Faults surface at different stages, so each stage runs only if the one before it
        // succeeded, and all write to the same error string. The result of Validate is ignored
        // because the text is what is tested.
        if (layout) {
            auto net = PathNetwork::Generate(*layout, &error);
            if (net) PathNetworkCheck::Validate(*net, *layout, &error);
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(PathNetwork, BrokenLinksAreFoundAndNamed) {
    const WorldLayout layout = Parse(ShippedLayoutText());
    // Built once and never changed; the layout stays intact too, so the only fault Validate can
    // meet is the one a case puts in.
    const PathNetwork good = Generate(layout);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and must find their
        // segments through the network they are given.
        void (*breakIt)(PathNetwork&);
        const char* message;
    };
    const Case cases[] = {
        {"a lane that leads nowhere",
         [](PathNetwork& n) {
             // Both the onward link and the end mark are removed, leaving nothing that says where
             // this route finishes.
             auto& slot = n.segments[static_cast<size_t>(SegmentNamed(n, "Island0/Paths/ST01Slot0"))];
             slot.next = -1;
             slot.isEndQueuePath = false;
         },
         "Island0/Paths/ST01Slot0: the route ends nowhere"},
        {"a boat route without an end",
         [](PathNetwork& n) {
             n.segments[static_cast<size_t>(SegmentNamed(n, "Island2/Paths/PR01BoatEnd"))].isEndPath = false;
         },
         "Island2/Paths/PR01BoatEnd: the route ends nowhere"},
        {"a ride the walkway does not reach",
         [](PathNetwork& n) {
             // Clears the logic link on every segment that points at the branch, since a single
             // one left over would still lead visitors to the ride.
             for (auto& s : n.segments) {
                 if (s.logic == SegmentNamed(n, "Island1/Paths/ST05Branch")) s.logic = -1;
             }
         },
         "Island1/ST05: no walkway branch leads to it"},
        {"a branch that belongs to nobody",
         [](PathNetwork& n) {
             n.segments[static_cast<size_t>(SegmentNamed(n, "Island3/Paths/ST12Branch"))].structure.clear();
         },
         "its branch Island3/Paths/ST12Branch belongs to no structure"},
        {"a pier bridge that misses the island",
         [](PathNetwork& n) {
             n.segments[static_cast<size_t>(SegmentNamed(n, "Island0/Paths/PR00Bridge"))].next =
                 SegmentNamed(n, "Island0/Paths/Walk2");
         },
         "Island0/Paths/PR00Bridge: the pier's bridge must lead onto the island's first walkway segment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case keeps one case's damage out of the next.
        PathNetwork broken = good;
        c.breakIt(broken);
        std::string error;
        EXPECT_FALSE(PathNetworkCheck::Validate(broken, layout, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
