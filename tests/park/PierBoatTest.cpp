// The pier and boat cycle in the running test park: PR00 carries 4 visitors a boat,
// unloads one every 0.5 s, and its boats take 20 s / boatSpeed 2 = 10 s to the dock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/PathCreator.h"
#include "engine/Time.h"
#include "park/Boat.h"
#include "park/BoatTransfer.h"
#include "park/Island.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/Spawner.h"
#include "park/UI_Process.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "tests/park/ParkFixture.h"

namespace {

// Starts each test with the returning player's park already running and its first boat under way.
// Tests wait for a boat state with RunUntil and then measure from there, rather than counting on a
// fixed start time.
class PierBoatTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kReturningSave);
        // The world is spawned over a number of frames, so the pier is polled for. The lambda
        // returns the pointer found, and null counts as not yet.
        ASSERT_TRUE(
            RunUntil([&] { return engine::GameObject::Find("WorldSpawn/TestWorld/Island0/PR00"); }, 2.0f));
        RunSeconds(2 * kDt);  // the first boat sets off one frame after the park opens
        pier = engine::GameObject::Find("WorldSpawn/TestWorld/Island0/PR00")->GetComponent<Piers>();
        ASSERT_NE(pier, nullptr);
        world = pier->gameObject()->GetComponentInParent<World>();
        ASSERT_NE(world, nullptr);
    }

    static ::GameData::Data& tuning() { return DesignData::gameData().data; }

    // Steps frames until the condition holds; false after `limit` seconds.
    template <class F>
    bool RunUntil(F done, float limit = 30.0f) {
        // The condition is tested before each tick, so one that already holds costs no frame, and
        // once more after the last tick. The limit is game time, not real time.
        for (float t = 0; t < limit; t += kDt) {
            if (done()) return true;
            launcher_->engine().Tick(kDt);
        }
        return done();
    }
    bool BoatIs(Boat::BoatState state) const {
        // Between two boats the pier may have no current one; that counts as being in none of the
        // states.
        Boat* b = pier->m_Boat();
        return b && b->m_BoatState() == state;
    }
    static float Now() { return engine::Time::time(); }

    // The park without its start-up visitors, so that only this test's ones count.
    void EmptyThePark() {
        // The spawner drops its visitors, but the pier's queues and the world's count are kept
        // separately and have to be reset by hand, or they would still speak of visitors that are
        // gone. The one frame at the end lets the destroyed objects disappear.
        pier->spawner->DestroyAllVisitors();
        pier->visitorsLeaveVirtual.clear();
        pier->visitorsLeavePhysical.clear();
        pier->queuingToEnterIsland.clear();
        world->currentVisitor = 0;
        RunSeconds(kDt);
    }

    // A visitor that has finished and reached its pier's exit.
    Visitor* Leaving() {
        // Builds the visitor by hand from the pier's own spawner: clears any path left from
        // earlier use, puts it on the first path of the first island and ties it to the pier.
        Visitor* v = pier->spawner->GetVisitor();
        v->ClearPathLogic();
        v->SetActive(true, world->Islands()[0]->PrewarmPathLogic()[0].get(), pier);
        v->SetPiersEvent(true);
        v->Initialize();
        // Boarding a boat takes one off the park's count, so a visitor added by hand must be
        // counted in first.
        world->currentVisitor += 1;
        // Hands the visitor to the pier as if its walk had ended, which places it in the leaving
        // queue.
        pier->ReachEndPositionPathLogic(v);
        return v;
    }

    static constexpr float kDt = 1.0f / 30.0f;
    Piers* pier = nullptr;
    World* world = nullptr;
};

// Runs the same unloading twice, without and with a pier boost. Factor 1 doubles the boat's speed
// and halves the unload time, so the gap falls from 0.5 s to 0.25 s.
TEST_F(PierBoatTest, ADockedBoatUnloadsItsBoatloadOnePerUnloadTimeFasterWhenBoosted) {
    // One second is longer than either unload gap, so the rate of coming off the boat and the rate
    // of entering the island can be told apart.
    tuning().pierTransferCooldown = 1.0f;
    for (float factor : {0.0f, 1.0f}) {
        SCOPED_TRACE(factor == 0 ? "no booster" : "pier booster factor 1");
        pier->OnBoosterBoostEvent(factor, factor > 0, 0);
        ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::driveToPiers); }));
        if (factor > 0) {
            EXPECT_FLOAT_EQ(pier->m_Boat()->BoatSpeed(), 2 * pier->m_Boat()->BoatSpeedNoMultiplier());
        }
        ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::sendVisitor); }));
        std::vector<float> unloads, placed;
        int count = world->currentVisitor, handedOut = static_cast<int>(pier->spawner->visitorsList.size());
        const float start = Now();
        // Two counts are watched frame by frame: currentVisitor rises when a passenger comes off
        // the boat, visitorsList grows when the spawner hands out a visitor to walk. Four seconds
        // leave room for three unloads (about 1.5 s) and three placements a second apart.
        while (Now() - start < 4.0f) {
            launcher_->engine().Tick(kDt);
            if (world->currentVisitor > count) unloads.push_back(Now() - start);
            if (static_cast<int>(pier->spawner->visitorsList.size()) > handedOut)
                placed.push_back(Now() - start);
            count = world->currentVisitor;
            handedOut = static_cast<int>(pier->spawner->visitorsList.size());
        }
        // The first came off as the boat docked (at `start`): three more, one per unload time
        // (counted in whole frames).
        const float gap = factor > 0 ? 0.25f : 0.5f;
        // Three and not four, because count was read after the docking frame had already taken the
        // first passenger off.
        ASSERT_EQ(unloads.size(), 3u);
        for (size_t i = 0; i < unloads.size(); ++i) {
            float since = unloads[i] - (i == 0 ? 0.0f : unloads[i - 1]);
            // A timer checked once a frame can run over by up to one frame but not end early: a
            // gap of 0.5 s may measure up to about 0.533 s.
            EXPECT_GE(since, gap - 1e-3f);
            EXPECT_LE(since, gap + kDt + 1e-3f);
        }
        // The bridge takes them one per transfer cool-down.
        ASSERT_GE(placed.size(), 3u);
        EXPECT_NEAR(placed[1] - placed[0], 1.0f, 2 * kDt);
    }
}

// Docks a boat at a park with no room left and times the change from unloading to boarding.
TEST_F(PierBoatTest, AFullParkTakesNobodyOffAndTheBoatTurnsToBoardingAfterASecond) {
    ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::driveToPiers); }));
    // Lowering the limit to the present count leaves no free place, whatever number of visitors
    // the start-up brought.
    world->maximumVisitor = world->currentVisitor;
    // Holds times, not states: the first entry is the docking, the second the start of boarding,
    // and their difference is the wait.
    std::vector<float> states;
    Boat* boat = pier->m_Boat();
    auto send = boat->onSendVisitor.Subscribe([&] { states.push_back(Now()); });
    auto get = boat->onGetVisitor.Subscribe([&] { states.push_back(Now()); });
    const int before = world->currentVisitor;
    ASSERT_TRUE(RunUntil([&] { return states.size() >= 2; }));
    EXPECT_EQ(world->currentVisitor, before);
    // Refused passengers must not be left waiting to be placed later either.
    EXPECT_EQ(pier->waitingForSpawnVisitorAmount, 0);
    EXPECT_NEAR(states[1] - states[0], 1.0f, 2 * kDt);
}

TEST_F(PierBoatTest, WithNobodyLeavingTheBoatLeavesAtOnceAndTheNextOneStarts) {
    EmptyThePark();
    ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::sendVisitor); }));
    Boat* boat = pier->m_Boat();
    // Frame numbers, with -1 for not happened yet. Comparing frames rather than seconds shows that
    // boarding and departure fall into the very same frame.
    int64_t boarding = -1, leaving = -1;
    auto get = boat->onGetVisitor.Subscribe([&] { boarding = engine::Time::frameCount(); });
    auto out = boat->onDriveOut.Subscribe([&] { leaving = engine::Time::frameCount(); });
    ASSERT_TRUE(RunUntil([&] { return leaving >= 0; }));
    EXPECT_EQ(leaving, boarding);
    RunSeconds(2 * kDt);
    // The old boat is still driving out and has not gone back to the pool, so the next one has to
    // be a different object.
    ASSERT_NE(pier->m_Boat(), boat);
    EXPECT_EQ(pier->m_Boat()->m_BoatState(), Boat::BoatState::driveToPiers);
    EXPECT_EQ(pier->boats.size(), 2u);  // the one that left drives on until its route ends
    ASSERT_TRUE(RunUntil([&] { return pier->boats.size() == 1u; }));
    EXPECT_FALSE(boat->isActive);
    EXPECT_FALSE(boat->model->activeSelf());
}

// Eight visitors wait for a boat of capacity 4. It takes 4 x 1.5 = 6 of them, and two stay in the
// queue.
TEST_F(PierBoatTest, BoardingStopsAtOneAndAHalfBoatloads) {
    EmptyThePark();
    // Lets the boat now on its way come and go, then waits until the next one is driving in, so
    // that the whole queue stands ready before that boat docks.
    ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::driveOut); }));
    ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::driveToPiers); }));
    // Lifts the limit far above the eight leavers and the four arrivals, so that a full park plays
    // no part in the count.
    world->maximumVisitor = 100;
    for (int i = 0; i < 8; ++i) Leaving();
    Boat* boat = pier->m_Boat();
    // Read at the moment of departure, when the number on board is final; -1 means the boat has
    // not left yet.
    int boarded = -1;
    auto out = boat->onDriveOut.Subscribe(
        [&] { boarded = boat->gameObject()->GetComponent<BoatTransfer>()->getVisitorAmount; });
    const int before = world->currentVisitor;
    ASSERT_TRUE(RunUntil([&] { return boarded >= 0; }, 40.0f));
    EXPECT_EQ(boarded, 6);  // capacity 4
    EXPECT_TRUE(pier->IsHadLeavingQueue());
    EXPECT_EQ(pier->visitorsLeaveVirtual.size() + pier->visitorsLeavePhysical.size(), 2u);
    EXPECT_EQ(world->currentVisitor, before + 4 - 6);  // four came, six left
    // Those who boarded went back to the spawner's pool. EmptyThePark had emptied it, so the pool
    // holds just these six.
    EXPECT_EQ(pier->spawner->visitorsPool.size(), 6u);
}

TEST_F(PierBoatTest, TheFirstBoatStartsPartWayAndLaterOnesAtTheStart) {
    Boat* first = pier->m_Boat();
    ASSERT_NE(first, nullptr);
    // The boat knows its distance on its present path segment only. Adding the lengths of the
    // segments before it gives the distance from the start of the route.
    float covered = first->m_DistanceTravelled();
    for (const auto& segment : pier->pathLogicsBoatSpawnCalculate) {
        if (segment.get() == first->m_PathLogic()) break;
        covered += segment->thisPath()->length();
    }
    EXPECT_GT(covered, 0.5f);
    // The pier's progress bar starts as far along as the boat is.
    EXPECT_NEAR(pier->uiProcess->currentTimer, covered / first->BoatSpeed(), 0.1f);
    ASSERT_TRUE(RunUntil([&] { return pier->m_Boat() != first; }));
    Boat* next = pier->m_Boat();
    EXPECT_EQ(next->m_PathLogic(), pier->boatStartPath.get());
    // The new boat may have moved for a frame or two before it is seen, so up to two frames of
    // travel are allowed.
    EXPECT_LT(next->m_DistanceTravelled(), 2 * kDt * next->BoatSpeed() + 1e-3f);
    EXPECT_LT(pier->uiProcess->currentTimer, 3 * kDt);
    // The speed follows from the route's length and the pier's duration, so this time stays 10 s
    // even if the route is drawn longer.
    const float trip = pier->RouteLength() / next->BoatSpeed();
    EXPECT_NEAR(trip, 10.0f, 1e-3f);  // duration 20 / boatSpeed 2
}

TEST_F(PierBoatTest, AForcedSpawnBeyondTheRouteDocksAtOnce) {
    ASSERT_TRUE(RunUntil([&] { return BoatIs(Boat::BoatState::sendVisitor); }));
    Boat* old = pier->m_Boat();
    // The distance lies far past the end of the route, so the boat is put on the last segment and
    // docks from there.
    pier->SpawnBoatAtDistance(1000.0f);
    EXPECT_EQ(pier->boats.size(), 0u);  // the current boat is retired, its unloading stopped
    EXPECT_EQ(old->gameObject()->GetComponent<BoatTransfer>()->RoutineCount(), 0);
    EXPECT_FALSE(old->isActive);
    // The replacement appears in the next frame, not inside the call, which is why the list was
    // empty just above.
    RunSeconds(kDt);
    Boat* forced = pier->m_Boat();
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced, old);  // taken from the pool again
    EXPECT_EQ(forced->m_PathLogic(), pier->pathLogicsBoatSpawnCalculate.back().get());
    RunSeconds(kDt);
    EXPECT_EQ(forced->m_BoatState(), Boat::BoatState::sendVisitor);
}

// Takes a visitor off the queue directly, with no boat involved. It must still give up its place
// in the park and go back to the pool, or the park would slowly fill with visitors who have left.
TEST_F(PierBoatTest, AVisitorTakenFromTheLeavingQueueWithoutABoatLeavesRoomInThePark) {
    EmptyThePark();
    Visitor* v = Leaving();
    EXPECT_EQ(world->currentVisitor, 1);
    pier->TakeVisitorFromPiersLeavingVirtualQueue();
    EXPECT_EQ(world->currentVisitor, 0);
    EXPECT_FALSE(v->isActive);
    EXPECT_FALSE(pier->IsHadLeavingQueue());
    EXPECT_EQ(pier->spawner->visitorsPool.size(), 1u);
}

TEST_F(PierBoatTest, PierTapsReachItsOwnVisitorsOrEveryoneAndNothingWhileLocked) {
    tuning().piersTapBoostVisitorMultiplier = 3.0f;
    // A short boost, so that the 1.1 s run below is enough to see it end.
    tuning().tapBoostTimer = 1.0f;
    EmptyThePark();
    Visitor* own = pier->spawner->GetVisitor();
    // The pier is set before the events are switched on, because the visitor's pier decides whose
    // taps it hears.
    own->piers = pier;
    own->SetPiersEvent(true);
    Visitor* stranger = pier->spawner->GetVisitor();
    stranger->piers = nullptr;  // of no pier here: only the all-visitors event reaches it
    stranger->SetPiersEvent(true);
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every visitor of every pier" : "the pier's own visitors");
        tuning().isTapPiersBoostAllVisitors = all;
        pier->TapBoost(false);
        EXPECT_TRUE(pier->IsTapBoosting());
        EXPECT_FLOAT_EQ(own->piersTapBoostMultiplier, 3.0f);
        // Zero stands for no boost, not a factor of one.
        EXPECT_FLOAT_EQ(stranger->piersTapBoostMultiplier, all ? 3.0f : 0.0f);
        RunSeconds(1.1f);
        EXPECT_FALSE(pier->IsTapBoosting());
        EXPECT_FLOAT_EQ(own->piersTapBoostMultiplier, 0.0f);
    }
    // Level 0 in the save makes the pier locked again. A tap then starts no boost, neither on the
    // pier nor on its visitor.
    save().data.inventorySaveStructures.UpdateStructureSaveData("PR00", 0);
    pier->TapBoost(false);
    EXPECT_FALSE(pier->IsTapBoosting());
    EXPECT_FLOAT_EQ(own->piersTapBoostMultiplier, 0.0f);
}

}  // namespace
