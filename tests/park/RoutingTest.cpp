// The routing rules of path segments, against the rides, bridge and pier of the small
// test park: which successor a segment gives, and what asking a branch does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/StructuresData.h"
#include "engine/BezierPath.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "park/Boat.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "scenes/ParkTemplates.h"
#include "tests/park/ParkFixture.h"

namespace {

// Tests build loose segments by hand and link them to structures of the running park, so a single
// ReturnPath call can be checked without a visitor having to walk there.
class RoutingTest : public isle_test::ParkFixture {
public:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kRidesOnlySave);
        RunSeconds(0.5f);
    }

    // Gives null when the object or its Structures component is not found. In the branch table a
    // misspelt path would therefore act like a branch that belongs to no structure.
    static Structures* Find(const std::string& path) {
        auto* go = engine::GameObject::Find("WorldSpawn/TestWorld/" + path);
        return go ? go->GetComponent<Structures>() : nullptr;
    }

    // The segment starts with no links set here; each test sets nextPath and logicPath itself. A
    // null owner makes it a plain segment.
    PathLogic* Segment(const std::string& name, Structures* owner = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::PathCreator>()->SetBezierPath(
            engine::BezierPath::Straight({0, 0, 0}, {0, 0, 2}));
        auto* path = go->AddComponent<PathLogic>();
        path->structuresController = owner;
        return path;
    }

    // Team 0 is the team of the pier on Island0, so a default visitor may use that pier and one of
    // team 1 may not.
    Visitor* MakeVisitor(int team = 0) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        auto* v = go->AddComponent<Visitor>();
        v->SetSpawnTeam(team);
        return v;
    }

    // Writes the level to the save: 0 stands for offered but not bought, 1 for unlocked. The
    // change lasts for the rest of the test.
    void SetLevel(const std::string& uid, int lv) {
        save().data.inventorySaveStructures.UpdateStructureSaveData(uid, lv);
    }
};

// One plain segment with a branch: which way a visitor goes, and whether the branch's
// structure took it into its queue.
struct BranchCase {
    const char* name;
    const char* owner;  // the branch's structure, by its path in the park, or "" for none
    bool forceReturnNextPath;
    int team;
    // Runs before the queue is counted, so visitors it adds do not disturb the expected
    // difference. It may be null.
    std::function<void(RoutingTest&)> prepare;
    bool takesBranch;
    // Separate from takesBranch because bridges and piers are taken without the visitor joining a
    // queue.
    bool enrolled;
};

TEST_F(RoutingTest, BranchesAreTakenOnlyWhenTheirStructureLetsTheVisitorIn) {
    // The cases share one park, so their order matters: the locked bridge must be tried before the
    // case that unlocks it, and the open ride before the case that fills its queue.
    const BranchCase cases[] = {
        {"a forced segment never offers its branch", "Island0/ST00", true, 0, nullptr, false, false},
        {"an open ride with room enrols", "Island0/ST00", false, 0, nullptr, true, true},
        {"a ride not in the park (no save entry) is passed by", "Island2/ST02", false, 0, nullptr, false,
         false},
        {"a ride offered but not bought is passed by", "Island1/ST01", false, 0,
         [](RoutingTest& t) { t.SetLevel("ST01", 0); }, false, false},
        {"a full queue is passed by", "Island0/ST00", false, 0,
         [](RoutingTest& t) {
             // Each call with a new visitor uses up one place, which is what brings QueueLeft down
             // to 0 and ends the loop.
             Structures* ride = Find("Island0/ST00");
             while (ride->QueueLeft() > 0) ride->IsNotEnterable(0, t.MakeVisitor());
         },
         false, false},
        {"a locked bridge keeps visitors on their island", "Island3/BR00", false, 0, nullptr, false, false},
        {"an unlocked bridge is always taken and enrols nobody", "Island3/BR00", false, 0,
         [](RoutingTest& t) { t.SetLevel("BR00", 1); }, true, false},
        {"another team's pier is passed by", "Island0/PR00", false, 1, nullptr, false, false},
        {"the visitor's own pier is taken", "Island0/PR00", false, 0, nullptr, true, false},
        {"a branch that belongs to no structure is passed by", "", false, 0, nullptr, false, false},
    };
    for (const BranchCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) c.prepare(*this);
        Structures* owner = c.owner[0] ? Find(c.owner) : nullptr;
        size_t queued = owner ? owner->physicalQueue.size() : 0;
        PathLogic* walk = Segment("Walk");
        PathLogic* next = Segment("Next");
        PathLogic* branch = Segment("Branch", owner);
        walk->nextPath = next;
        walk->logicPath = branch;
        walk->forceReturnNextPath = c.forceReturnNextPath;
        Visitor* v = MakeVisitor(c.team);
        // Choosing the way and joining the queue happen in the same call, so it is made exactly
        // once per case and its side effects are checked afterwards.
        EXPECT_EQ(walk->ReturnPath(v), c.takesBranch ? branch : next);
        if (owner) {
            EXPECT_EQ(owner->physicalQueue.size(), queued + (c.enrolled ? 1 : 0));
            EXPECT_EQ(v->isUsingStructure, c.enrolled);
        }
    }
}

TEST_F(RoutingTest, AskingABranchEnrolsOncePerBranchPassed) {
    Structures* ride = Find("Island0/ST00");
    PathLogic* walk = Segment("Walk");
    walk->nextPath = Segment("Next");
    walk->logicPath = Segment("Branch", ride);
    walk->forceReturnNextPath = false;
    Visitor* v = MakeVisitor();
    // The returned segment is ignored here; what counts is what the call did to the ride and the
    // visitor.
    walk->ReturnPath(v);
    EXPECT_EQ(ride->physicalQueue.size(), 1u);
    EXPECT_EQ(v->m_VisitorState(), Visitor::VisitorState::queue);
    EXPECT_EQ(v->queuePathLogic, ride->queuePaths.front());  // the first in line walks to the front place
}

TEST_F(RoutingTest, AnUnlockedOwnerTakesTheVisitorBeforeAnyBranchTest) {
    SetLevel("PR00", 1);
    auto* pier = dynamic_cast<Piers*>(Find("Island0/PR00"));
    ASSERT_NE(pier, nullptr);
    std::vector<bool> transfers;
    auto sub =
        Piers::onTransferVisitor.Subscribe([&](Visitor*, bool entering) { transfers.push_back(entering); });
    // The pier owns the segment being left, not the branch. The branch has no owner, and the table
    // above shows that such a branch is normally passed by, so getting it back proves that the
    // owner was dealt with first.
    PathLogic* exit = Segment("Exit", pier);
    PathLogic* logic = Segment("Logic");
    exit->nextPath = Segment("Next");
    exit->logicPath = logic;
    Visitor* v = MakeVisitor();
    EXPECT_EQ(exit->ReturnPath(v), logic);  // the branch, if set, though nobody asked it
    // Exactly one event, with entering false: the visitor is leaving the park side through the
    // pier.
    ASSERT_EQ(transfers, std::vector<bool>{false});
    EXPECT_EQ(pier->visitorsLeaveVirtual.size(), 1u);
    EXPECT_TRUE(v->isUsingStructure);
    // A locked owner is a plain segment.
    SetLevel("PR00", 0);
    // A second visitor gets the plain successor, and the pier's list stays at one.
    EXPECT_EQ(exit->ReturnPath(MakeVisitor()), exit->nextPath.get());
    EXPECT_EQ(pier->visitorsLeaveVirtual.size(), 1u);
}

TEST_F(RoutingTest, TheEndOfALaneHandsTheVisitorToItsRideUnlessItEndsTheRoute) {
    Structures* ride = Find("Island0/ST00");
    for (bool endsRoute : {false, true}) {
        SCOPED_TRACE(endsRoute ? "the lane's end is also a route's end" : "a plain lane end");
        Visitor* v = MakeVisitor();
        ASSERT_FALSE(ride->IsNotEnterable(0, v));
        PathLogic* front = ride->queuePaths.front().get();
        front->isEndPath = endsRoute;
        // Puts the visitor straight at the front of the lane, so that ReturnPath acts as if it had
        // just walked there.
        v->pathLogic = front;
        front->ReturnPath(v);
        EXPECT_FALSE(v->isQueuingMovement);
        bool seated = false;
        for (const auto& rider : ride->playingQueue) seated |= rider == v;
        EXPECT_EQ(seated, !endsRoute);
        // Reads as a pair with the line above: at a plain lane end the visitor is seated and no
        // longer queuing; at a route's end it is not seated and still queuing.
        EXPECT_EQ(v->m_VisitorState() == Visitor::VisitorState::queue, endsRoute);
        // The lane belongs to the ride and not to this test, so the flag is put back.
        front->isEndPath = false;
    }
}

TEST_F(RoutingTest, BoatsDockAtTheirPierAndRetireAtTheEndOfTheRoute) {
    SetLevel("PR00", 1);
    auto* pier = dynamic_cast<Piers*>(Find("Island0/PR00"));
    Boat* boat = ParkTemplates::Boat(false).Instantiate()->GetComponent<Boat>();
    int arrivals = 0;
    // One trip: a fresh dock segment, then SetActive with a new arrival callback. The next path is
    // returned on both kinds of trip, so the difference shows only in the boat and the arrival
    // count.
    auto dockAndEnd = [&](bool isEnd) {
        PathLogic* dock = Segment("Dock", pier);
        dock->isEndPath = isEnd;
        dock->nextPath = Segment("After");
        boat->SetActive(true, dock, pier, [&] { ++arrivals; });
        EXPECT_EQ(dock->ReturnPath(boat), dock->nextPath.get());
    };
    dockAndEnd(false);
    EXPECT_EQ(arrivals, 1);
    // The arrival call runs once per trip.
    boat->BoatReachPiers();
    EXPECT_EQ(arrivals, 1);
    // An end segment retires the boat even when it names a pier.
    dockAndEnd(true);
    // The second trip brought its own callback, yet the count stays at 1: the end of the route is
    // handled instead of the docking.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(boat->m_Piers(), nullptr);
    EXPECT_FLOAT_EQ(boat->boatSpeed, 0.0f);
}

}  // namespace
