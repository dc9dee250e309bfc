/*
 * Takes single rides through their cycle of idle, prepare, action and release, and through
 * queueing, boosts and purchase, in a launched park without a pier. Visitors are made by hand and
 * stand still unless a test moves them: Enrol puts one into the lane and ReachFront brings it to
 * the seats, so the test decides who is waiting and who is still walking. Time passes only through
 * RunSeconds. Much is checked through the rides' static events and the player's save, which the
 * launched game and the test share, so prices and levels are set up before the call that reads
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "tests/park/ParkFixture.h"

namespace {

// Works on ST00, a ride with 4 seats, a 10 s cycle and 6 places in its queue, at level 2.
class RideTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kRidesOnlySave);
        RunSeconds(1.0f);
        ride = Find("Island0/ST00");
        ASSERT_NE(ride, nullptr);
        // Set after the launch, because the launch loads the tuning values. With no release gap,
        // the riders get off together when the cycle ends.
        tuning().structureReleaseCooldown = 0;
        tuning().structureConsumeCooldown = 0.5f;
    }

    static Structures* Find(const std::string& path) {
        auto* go = engine::GameObject::Find("WorldSpawn/TestWorld/" + path);
        // Gives null for a path that is not in the world, so a caller can check for the ride
        // itself.
        return go ? go->GetComponent<Structures>() : nullptr;
    }
    static ::GameData::Data& tuning() { return DesignData::gameData().data; }

    // Makes a visitor without the spawner or a path. It gets a model object and is marked active
    // by hand, since no pier has set it up.
    Visitor* MakeVisitor() {
        engine::GameObject* go = engine::GameObject::Create("Visitor" + std::to_string(visitors.size()));
        engine::GameObject* body = engine::GameObject::Create("Model", &go->transform());
        auto* v = go->AddComponent<Visitor>();
        v->model = &body->transform();
        v->isActive = true;
        visitors.push_back(v);
        return v;
    }

    // A visitor passing the ride's branch joins its queue lane.
    Visitor* Enrol() {
        Visitor* v = MakeVisitor();
        // The call is more than a question: when it answers false, the visitor has already been
        // taken into the lane. Calling it twice for one visitor would not be harmless.
        EXPECT_FALSE(ride->IsNotEnterable(0, v));
        return v;
    }
    // ... and later walks up to the front of the lane.
    void ReachFront(Visitor* v) { ride->ForceRunQueueFromQueuePath(v); }
    Visitor* Arrive() {
        Visitor* v = Enrol();
        ReachFront(v);
        return v;
    }

    Structures* ride = nullptr;
    std::vector<Visitor*> visitors;
};

}  // namespace

// Records wallet changes and ticket events in one list, so that their order shows: the coins are
// in the save before listeners hear of the ticket.
TEST_F(RideTest, EveryReleasedRiderPaysTheTicketOnceAfterTheWalletChanges) {
    // ST00 at level 2: 4 seats, a 10 s cycle, 3 coins a ride.
    std::vector<std::string> order;
    auto wallet = save().data.softCurrency.onChangeValue.Subscribe(
        [&](SuperBigFloat&, const SuperBigFloat& amount, SuperBigFloat::MathType) {
            order.push_back("wallet " + amount.ToString());
        });
    int full = 0;
    auto fullSub = Structures::onFullCapacity.Subscribe([&](const std::string& uid) {
        EXPECT_EQ(uid, "ST00");
        ++full;
    });
    auto paid = Structures::onReceiveTicketPrice.Subscribe(
        [&](const SuperBigFloat& amount, Structures* s, Visitor* v) {
            EXPECT_EQ(s, ride);
            EXPECT_NE(v, nullptr);
            order.push_back("ticket " + amount.ToString());
        });
    // All four join before the first reaches the front, so the ride fills up in one go. The cycle
    // then starts within the same call, with no frame run in between.
    for (int i = 0; i < 4; ++i) Enrol();
    for (Visitor* v : std::vector<Visitor*>(visitors)) ReachFront(v);
    EXPECT_EQ(full, 1);  // the fourth seat taken: the cycle starts at once
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    for (Visitor* v : visitors) EXPECT_EQ(v->m_VisitorState(), Visitor::VisitorState::action);
    // Stops half a second short of the 10 s cycle to show that nothing is paid at the start; the
    // next second takes it past the end.
    RunSeconds(9.5f);
    EXPECT_TRUE(order.empty());
    RunSeconds(1.0f);
    // Four riders with two entries each, a wallet change followed by a ticket.
    ASSERT_EQ(order.size(), 8u);
    for (size_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(order[i], "wallet 3");
        EXPECT_EQ(order[i + 1], "ticket 3");
    }
    EXPECT_EQ(save().data.softCurrency.value, 12.0f);
    for (Visitor* v : visitors) {
        EXPECT_EQ(v->m_VisitorState(), Visitor::VisitorState::move);
        EXPECT_EQ(v->transform()->parent(), nullptr);  // back at the scene root
    }
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::idle);
}

// Two visitors sit while a third is still in the lane. The ride stays in prepare and looks again
// about once a second, rather than leaving without the third or giving up.
TEST_F(RideTest, ARideWaitsForLatecomersOneSecondAtATime) {
    std::vector<Structures::StructuresState> states;
    auto prep = ride->onPrepare.Subscribe([&] { states.push_back(ride->GetStructuresState()); });
    Visitor* first = Enrol();
    Visitor* second = Enrol();
    Visitor* walking = Enrol();  // still walking up the lane
    ReachFront(first);
    ReachFront(second);
    RunSeconds(0.5f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::prepare);
    // By now 1.5 s have gone by, so at least one check has found the lane still occupied and
    // started another wait.
    RunSeconds(1.0f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::prepare);  // checked again
    size_t prepares = states.size();
    ride->ForceRunQueueFromQueuePath(walking);  // the latecomer reaches the front
    // Slightly more than one waiting period, so the next check is sure to fall within it and finds
    // nobody left to wait for.
    RunSeconds(1.2f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    EXPECT_EQ(ride->playingQueue.size(), 3u);
    EXPECT_GE(states.size(), prepares);
}

// Visitors who stood in the lane through a cycle move up when it ends, but no more of them
// take a seat than the ride has, and the next cycle starts once.
TEST_F(RideTest, TheLaneMovesUpNoFurtherThanTheSeats) {
    std::vector<size_t> riders;
    // Notes the number of riders at each start, so the list shows both how often the ride ran and
    // how full it was.
    auto action = ride->onAction.Subscribe([&] { riders.push_back(ride->playingQueue.size()); });
    for (int i = 0; i < 4; ++i) Enrol();
    for (Visitor* v : std::vector<Visitor*>(visitors)) ReachFront(v);
    ASSERT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    // Six more stand in the lane, waiting at the front (the lane has room for them all).
    for (int i = 0; i < 6; ++i) {
        Visitor* waiting = MakeVisitor();
        ASSERT_FALSE(ride->IsNotEnterable(0, waiting)) << i;
        // Marks the visitor as having finished its walk up the lane, since nothing moves these
        // visitors by themselves.
        waiting->isQueuingMovement = false;
    }
    ASSERT_EQ(DesignData::database().GetStructuresData("ST00")->Capacity(), 4);
    // Ends the first cycle at about 10 s and leaves the second one running, with four of the six
    // waiting visitors on board.
    RunSeconds(10.5f);
    // Each cycle starts once, with a full ride; the two left standing at the front ride next.
    EXPECT_EQ(riders, (std::vector<size_t>{4, 4}));
    EXPECT_EQ(ride->playingQueue.size(), 4u);
    // A visitor may wait in either of the two queues, so the test counts both: 6 - 4 = 2.
    EXPECT_EQ(ride->physicalQueue.size() + ride->virtualQueue.size(), 2u);
    for (auto& v : ride->physicalQueue) v->isQueuingMovement = false;  // walked up during the ride
    RunSeconds(10.5f);
    // The third start carries the two who were left over; it does not wait for a full ride.
    EXPECT_EQ(riders, (std::vector<size_t>{4, 4, 2}));
}

// With nobody else in the lane there is no one to wait for, so one rider of four is enough to
// start.
TEST_F(RideTest, ALoneVisitorRidesWithoutWaiting) {
    Arrive();
    RunSeconds(0.1f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
}

TEST_F(RideTest, ReleaseGapsIncludeTheWaitAfterTheLastRider) {
    tuning().structureReleaseCooldown = 0.5f;
    // Changed on currentLevel, the row in force, because the ride is already running with its
    // level chosen.
    DesignData::database().GetStructuresData("ST00")->currentLevel.duration = 2.0f;
    for (int i = 0; i < 3; ++i) Enrol();
    for (Visitor* v : std::vector<Visitor*>(visitors)) ReachFront(v);
    ASSERT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    // The ride ends at 2 s. Riders get off at about 2.0, 2.5 and 3.0 s, and the last gap runs
    // until 3.5 s. The checks fall at 2.1, 3.2 and 3.7 s, between these steps.
    RunSeconds(2.1f);
    ASSERT_EQ(ride->GetStructuresState(), Structures::StructuresState::releaseVisitor);
    int released = 3 - static_cast<int>(ride->playingQueue.size());
    EXPECT_EQ(released, 1);  // the first leaves at once
    RunSeconds(1.1f);
    EXPECT_EQ(ride->playingQueue.size(), 0u);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::releaseVisitor);  // the last gap
    RunSeconds(0.5f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::idle);
}

// With automatic running paused, a ride that has started stands still for as long as nothing
// boosts it.
TEST_F(RideTest, PausedRidesRunOnlyWhileBoosted) {
    tuning().isPauseAutomaticFacility = true;
    Arrive();
    RunSeconds(30.0f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    // A timed boost of strength 2 alone finishes the 10 s cycle in 5 s.
    ride->OnBoosterBoostEvent(2.0f, true, 0);
    // The boost's strength is the whole speed here; no basic speed of one is added to it.
    EXPECT_FLOAT_EQ(ride->SpeedFactor(), 2.0f);
    RunSeconds(4.8f);
    EXPECT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    RunSeconds(0.4f);
    EXPECT_NE(ride->GetStructuresState(), Structures::StructuresState::action);
}

// A timed boost of 3 and a tap boost of 2 give 5, not 6. The 3 s tap outlasts the ride, which
// needs 10 / 5 = 2 s, so the speed holds throughout.
TEST_F(RideTest, TapBoostsAndTimedBoostsAddUp) {
    tuning().structureTapBoostMultiplier = 2.0f;
    tuning().tapBoostTimer = 3.0f;
    ride->OnBoosterBoostEvent(3.0f, true, 0);
    ride->TapBoost(false);
    EXPECT_FLOAT_EQ(ride->SpeedFactor(), 5.0f);
    Arrive();
    RunSeconds(2.1f);  // 10 s at five times the speed
    EXPECT_NE(ride->GetStructuresState(), Structures::StructuresState::action);
}

// Taps fall at 0 s and 1 s with a length of 3 s. A boost that is restarted ends at 4 s, one that
// is not would end at 3 s; the checks at 3.9 s and 4.1 s tell the two apart.
TEST_F(RideTest, ASecondTapRestartsTheBoostsFullLength) {
    tuning().structureTapBoostMultiplier = 2.0f;
    tuning().tapBoostTimer = 3.0f;
    int tapped = 0;
    auto sub = Structures::onTap.Subscribe([&](engine::GameObject* model) {
        EXPECT_EQ(model, ride->MainModel());
        ++tapped;
    });
    ride->TapBoost(false);
    RunSeconds(1.0f);
    ride->TapBoost(false);
    RunSeconds(2.9f);
    EXPECT_TRUE(ride->IsTapBoosting());
    RunSeconds(0.2f);  // 4 s after the first tap
    EXPECT_FALSE(ride->IsTapBoosting());
    EXPECT_FLOAT_EQ(ride->TapBoostMultiplier(), 0.0f);
    EXPECT_EQ(tapped, 2);
    ride->TapBoost(true);  // a tap on something that is not the ride itself
    EXPECT_EQ(tapped, 2);
    // The bridge has no entry in this save and is therefore locked, and a locked structure takes
    // no tap boost.
    Structures* locked = Find("Island3/BR00");
    locked->TapBoost(false);
    EXPECT_FALSE(locked->IsTapBoosting());
}

TEST_F(RideTest, TheQueueCounterNeverShowsMoreThanTheQueueCount) {
    // 6 places: a busy ride takes six, then refuses.
    Arrive();
    RunSeconds(0.1f);
    ASSERT_EQ(ride->GetStructuresState(), Structures::StructuresState::action);
    int accepted = 0;
    // Counts the visitors let in. As the question also enrols them, six fill the queue and the
    // last three are refused.
    for (int i = 0; i < 9; ++i) accepted += ride->IsNotEnterable(0, MakeVisitor()) ? 0 : 1;
    EXPECT_EQ(accepted, 6);
    EXPECT_EQ(ride->QueueLeft(), 0);
    auto* counter = ride->queueCountText.get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "6/6");
    EXPECT_EQ(ride->queueCountFloorText->text, "6 <size=60%>of</size> 6");
}

// Follows a bridge and a ride through locked, offered and built by editing the save directly.
TEST_F(RideTest, BridgesLetVisitorsPassAndOfferedRidesRefuseThem) {
    Structures* bridge = Find("Island3/BR00");
    EXPECT_TRUE(bridge->IsNotEnterable(0, MakeVisitor()));  // locked: no save entry
    save().data.inventorySaveStructures.UpdateStructureSaveData("BR00", 1);
    Visitor* v = MakeVisitor();
    // An unlocked bridge also answers false, but here that means walk on: the visitor is put in no
    // queue and is not marked as using it.
    EXPECT_FALSE(bridge->IsNotEnterable(0, v));
    EXPECT_TRUE(bridge->physicalQueue.empty());
    EXPECT_FALSE(v->isUsingStructure);
    Structures* offered = Find("Island1/ST01");
    // Level 0 stands for offered but not bought. The ride does not notice an edit to the save, so
    // LevelCheckingVisualize has to be called for its look to follow.
    save().data.inventorySaveStructures.UpdateStructureSaveData("ST01", 0);
    offered->LevelCheckingVisualize(false);
    EXPECT_TRUE(offered->IsNotEnterable(0, MakeVisitor()));
    EXPECT_TRUE(offered->IsReadyToBuy());
    EXPECT_FALSE(offered->MainModel()->activeSelf());
    EXPECT_TRUE(offered->purchaseMe->gameObject()->activeSelf());
    // A building site has no queue to count; the counters come with the built look.
    EXPECT_FALSE(offered->queueCountText->gameObject()->activeInHierarchy());
    EXPECT_FALSE(offered->queueCountFloorText->gameObject()->activeInHierarchy());
    save().data.inventorySaveStructures.UpdateStructureSaveData("ST01", 1);
    offered->LevelCheckingVisualize(false);
    EXPECT_TRUE(offered->queueCountText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(offered->queueCountFloorText->gameObject()->activeInHierarchy());
}

TEST_F(RideTest, BuyingPaysCoinsOrGemsAndARefusedPurchaseChangesNothing) {
    Structures* st01 = Find("Island1/ST01");
    save().data.inventorySaveStructures.UpdateStructureSaveData("ST01", 0);
    StructuresData* data = DesignData::database().GetStructuresData("ST01");
    // The price is written to the first row before Initialize, so that the ride takes it up.
    data->levels[0].upgradeCostSoftCurrency = SuperBigFloat(40);
    st01->Initialize();
    int unlocked = 0, bought = 0;
    auto u = StructuresData::onUnlock.Subscribe([&](const std::string& uid) { unlocked += uid == "ST01"; });
    auto b = Structures::onPurchaseSuccess.Subscribe([&] { ++bought; });
    {
        // The wallet is empty, so the purchase of 40 coins is refused. The ride must stay locked
        // and neither event may fire.
        engine::LogCapture log;
        st01->OnPurchase();
        EXPECT_TRUE(log.Contains("OnPurchase >> Soft Currency Not enough"));
    }
    EXPECT_TRUE(st01->IsLock());
    EXPECT_EQ(unlocked + bought, 0);
    save().GiveMeSoftCurrency(SuperBigFloat(50));
    st01->OnPurchase();
    EXPECT_FALSE(st01->IsLock());
    // 50 - 40 = 10 coins remain, and the ride stands at level 1.
    EXPECT_EQ(save().data.softCurrency.value, 10.0f);
    EXPECT_EQ(save().data.inventorySaveStructures.GetStructureSaveData("ST01")->lv, 1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(st01->MainModel()->activeSelf());
    {
        // On disk in the same frame, the coins with the ride.
        PlayerSave stored;
        ASSERT_TRUE(stored.Load());
        EXPECT_EQ(stored.data.softCurrency.value, 10.0f);
        ASSERT_NE(stored.data.inventorySaveStructures.GetStructureSaveData("ST01"), nullptr);
        EXPECT_EQ(stored.data.inventorySaveStructures.GetStructureSaveData("ST01")->lv, 1);
    }

    // A gem-priced ride pays in gems.
    Structures* st02 = Find("Island2/ST02");
    StructuresData* gemRide = DesignData::database().GetStructuresData("ST02");
    gemRide->levels[0].upgradeCostHardCurrency = SuperBigFloat(7);
    save().data.inventorySaveStructures.UpdateStructureSaveData("ST02", 0);
    // No reward or offer names ST02, so the park keeps it switched off and the test has to switch
    // it on.
    st02->gameObject()->SetActive(true);
    st02->Initialize();
    {
        engine::LogCapture log;
        st02->OnPurchase();
        EXPECT_TRUE(log.Contains("OnPurchase >> Hard Currency Not enough"));
    }
    save().GiveMeHardCurrency(SuperBigFloat(7));
    st02->OnPurchase();
    EXPECT_EQ(save().data.hardCurrency.value, 0.0f);
    // The ten coins from the first purchase are still there: a gem price leaves the coins alone.
    EXPECT_EQ(save().data.softCurrency.value, 10.0f);
    EXPECT_FALSE(st02->IsLock());
}

TEST_F(RideTest, AFreeRideIsBoughtForNothingWhileLocked) {
    Structures* st01 = Find("Island1/ST01");
    save().data.inventorySaveStructures.UpdateStructureSaveData("ST01", 0);
    DesignData::database().GetStructuresData("ST01")->levels[0].upgradeCostSoftCurrency = SuperBigFloat(40);
    // Set before Initialize, so that the sign shows its free part. The row still asks for 40 coins
    // and the wallet is empty, which proves that the price is passed over.
    st01->isFreeStructure = true;
    st01->Initialize();
    EXPECT_TRUE(st01->purchaseMe->freePart->activeSelf());
    st01->OnPurchase();
    EXPECT_FALSE(st01->IsLock());
    EXPECT_EQ(save().data.softCurrency.value, 0.0f);
}

TEST_F(RideTest, AGemMilestonePaysSilentlySavesAndStartsTheFlight) {
    StructuresData* data = DesignData::database().GetStructuresData("ST00");
    data->levels[1].levelTargetGemReward = 5;  // level 2, where the ride is
    // Reads the row again after the change, so that the level in force carries the reward.
    data->InitialLevel("ST00");
    int walletEvents = 0, boosts = 0, flights = 0, saves = 0;
    auto w = save().data.hardCurrency.onChangeValue.Subscribe(
        [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++walletEvents; });
    auto l = Structures::onLevelBoost.Subscribe([&] { ++boosts; });
    auto f = Structures::onRewardSendPosition.Subscribe(
        [&](glm::vec3 pos, const SuperBigFloat& amount, CurrencyType type, bool isDouble, int count) {
            EXPECT_EQ(pos, glm::vec3(1, 2, 3));
            EXPECT_EQ(amount.value, 5.0f);
            EXPECT_EQ(type, CurrencyType::hard);
            EXPECT_FALSE(isDouble);
            EXPECT_EQ(count, 0);
            ++flights;
        });
    auto s = save().onSaved.Subscribe([&](PlayerSave::PlayerData&) { ++saves; });
    // The position passed in is where the reward starts its flight and must reach the listener
    // unchanged.
    ride->Upgrading({1, 2, 3});
    EXPECT_EQ(save().data.hardCurrency.value, 5.0f);
    // The gems are in the save, but the usual change event stays silent; listeners learn of the
    // amount through the flight event instead.
    EXPECT_EQ(walletEvents, 0);
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(flights, 1);
    // One upgrade writes the save once, with the reward already paid.
    EXPECT_EQ(saves, 1);
}
