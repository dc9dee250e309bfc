// The pools: a pier's spawner of visitors and boats, the general object pool, and the
// short queue hold.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "park/Boat.h"
#include "park/NewObjectPoolerScript.h"
#include "park/QueueOverlapFix.h"
#include "park/Spawner.h"
#include "park/Visitor.h"
#include "rewards/SkinsPanel.h"
#include "scenes/ParkTemplates.h"

namespace {

// Works on a bare engine with one spawner instead of a launched park, so the lists hold just what
// the test itself asked for. The engine is a member and therefore exists before SetUp creates the
// first object.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        spawner = engine::GameObject::Create("Spawner")->AddComponent<Spawner>();
        spawner->visitorTemplates = ParkTemplates::Visitors(nullptr);
        spawner->boatTemplates = {ParkTemplates::Boat(false), ParkTemplates::Boat(true)};
    }
    // The skin view flag is static and outlives a test. If a failed assertion leaves it on, it
    // would hold up the tests that follow.
    void TearDown() override {
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
    }

    engine::Engine engine;
    Spawner* spawner = nullptr;
};

// The pool is a queue, first in, first out: b goes back before a, so b is handed out before a.
TEST_F(PoolTest, VisitorsAreReusedInTheOrderTheyWereReturned) {
    Visitor* a = spawner->GetVisitor();
    Visitor* b = spawner->GetVisitor();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(spawner->visitorsList.size(), 2u);
    spawner->ReturnVisitorsToPool(b);
    spawner->ReturnVisitorsToPool(a);
    EXPECT_TRUE(spawner->visitorsList.empty());
    EXPECT_EQ(spawner->GetVisitor(), b);
    EXPECT_EQ(spawner->GetVisitor(), a);
    EXPECT_NE(spawner->GetVisitor(), nullptr);  // the pool is empty: a new one
    EXPECT_EQ(spawner->visitorsList.size(), 3u);
}

// The pool is searched by boat type. With just a normal boat in it, a premium request builds a new
// boat and leaves the pooled one for the next normal request.
TEST_F(PoolTest, APremiumRequestMakesAPremiumBoatAndLeavesTheNormalOnesPooled) {
    Boat* normal = spawner->GetBoat(false);
    spawner->ReturnBoatsToPool(normal);
    Boat* premium = spawner->GetBoat(true);
    ASSERT_NE(premium, nullptr);
    EXPECT_NE(premium, normal);
    EXPECT_EQ(premium->BoatType(), 1);
    EXPECT_EQ(spawner->boatsPool.size(), 1u);
    EXPECT_EQ(spawner->GetBoat(false), normal);
    EXPECT_TRUE(spawner->boatsPool.empty());
}

TEST_F(PoolTest, DestroyingAllEmptiesBothListsAndTheObjectsGoAtTheEndOfTheFrame) {
    Visitor* out = spawner->GetVisitor();
    Visitor* pooled = spawner->GetVisitor();
    spawner->ReturnVisitorsToPool(pooled);
    Boat* boat = spawner->GetBoat(false);
    // These references turn false once their object is destroyed. The raw pointers would not show
    // it and must not be used after the tick.
    engine::Ref<Visitor> outRef(out), pooledRef(pooled);
    engine::Ref<Boat> boatRef(boat);
    spawner->DestroyAllVisitors();
    spawner->DestoryAllBoats();
    EXPECT_TRUE(spawner->visitorsList.empty() && spawner->visitorsPool.empty());
    EXPECT_TRUE(spawner->boatsList.empty() && spawner->boatsPool.empty());
    EXPECT_FALSE(out->isActive);  // not walking in the meantime
    engine.Tick(0.01f);
    EXPECT_FALSE(outRef || pooledRef || boatRef);
}

// A copy counts as free while it is inactive. The pool does not switch a ready-made copy on, so
// the caller does that to mark it as taken.
TEST_F(PoolTest, TheGeneralPoolHandsOutInactiveCopiesAndGrowsOnlyWhenAllowed) {
    engine::GameObject* host = engine::GameObject::Create("Pool");
    // Adding the component to an active object would make the copies at once, before the amount
    // and the prefab are set.
    host->SetActive(false);
    auto* pool = host->AddComponent<NewObjectPoolerScript>();
    pool->pooledAmount = 2;
    pool->willGrow = false;
    pool->pooledObject = engine::Prefab(
        "Puff", [](engine::Transform* parent) { return engine::GameObject::Create("Puff", parent); });
    host->SetActive(true);  // the copies are made when the pool first becomes active
    ASSERT_EQ(pool->pooledObjects.size(), 2u);
    engine::GameObject* first = pool->GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &host->transform());
    first->SetActive(true);
    engine::GameObject* second = pool->GetPooledObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->SetActive(true);
    // Both copies are active and growing is off, so the request comes back empty-handed.
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    pool->willGrow = true;
    engine::GameObject* grown = pool->GetPooledObject();
    ASSERT_NE(grown, nullptr);
    // A copy made on demand comes out active, unlike the ones prepared in advance.
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(pool->pooledObjects.size(), 3u);
}

TEST_F(PoolTest, TheQueueHoldStopsTheVisitorAndStandsStillDuringTheSkinView) {
    Visitor* v = spawner->GetVisitor();
    auto* hold = v->gameObject()->AddComponent<QueueOverlapFix>();
    hold->DelayQueue(0.48f, v);  // the second in line: 2 x 0.24 s
    EXPECT_TRUE(v->IsDelayQueuing);
    // Uses up 0.3 s of the 0.48 s. The twenty ticks under the skin view, 2 s in total, must not
    // count towards the rest.
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    SkinsPanel::SetSkinsSelecting(true);
    for (int i = 0; i < 20; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(v->IsDelayQueuing);
    SkinsPanel::SetSkinsSelecting(false);
    for (int i = 0; i < 2; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(v->IsDelayQueuing);
    for (int i = 0; i < 2; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(v->IsDelayQueuing);
    // The component removes itself from the visitor when the hold ends, so a later hold starts
    // with a new one.
    EXPECT_EQ(v->gameObject()->GetComponent<QueueOverlapFix>(), nullptr);
}

}  // namespace
