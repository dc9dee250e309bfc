/*
 * Launches the small test park with its first ride turned into a four-cart coaster and checks
 * where the carts are and how fast they run. SetUp rewrites the park's files before the launch,
 * then picks up the live ride. Fill seats four riders, which starts a cycle, and the tests then
 * move time on or call the ride directly. Carts are read through carts, places and speeds, which
 * look at the ride afresh on each call, so results taken before and after an event can be
 * compared. Places are measured in rounds of the track, and ExpectPlaces states the spacing of the
 * whole train from its first cart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "data/StructuresData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "park/Cart.h"
#include "park/CartController.h"
#include "park/RollerCoaster.h"
#include "park/Skins.h"
#include "park/Visitor.h"
#include "tests/park/ParkFixture.h"

namespace {

// The small park with its first ride made a coaster of four carts, wearing one of two skins.
class RollerCoasterTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        // The edits are made on the fixture's own text, so they depend on its exact wording. If
        // the wording changes, find gives npos and replace throws out_of_range, so the test stops
        // here instead of running on an unchanged ride.
        std::string layout = isle_test::kSmallParkLayout;
        const std::string ride = R"("kind": "ride", "at": [-11, 0, -11], "model": "carousel")";
        layout.replace(layout.find(ride), ride.size(),
                       R"("kind": "coaster", "at": [-11, 0, -11], "model": "coaster", "seats": 4)");
        Write(root_ / "world" / "TestWorld.json", layout);
        std::string rides = isle_test::SmallParkTexts()["database/structuresDatas.json"];
        const std::string name = R"("displayName": "Carousel",)";
        // The displayName entry is put back and the skin list is added after it, so the JSON
        // object keeps its other fields.
        rides.replace(rides.find(name), name.size(), name + R"( "skinsDatas": ["ST0000", "ST0001"],)");
        Write(root_ / "design" / "database/structuresDatas.json", rides);
        Launch(isle_test::kRidesOnlySave);
        RunSeconds(1.0f);
        auto* go = engine::GameObject::Find("WorldSpawn/TestWorld/Island0/ST00");
        coaster = go ? go->GetComponent<RollerCoaster>() : nullptr;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use coaster and
        // its controller without checking them again.
        ASSERT_NE(coaster, nullptr);
        ASSERT_NE(coaster->cartController, nullptr);
        ASSERT_EQ(carts().size(), 4u);
        DesignData::gameData().data.structureConsumeCooldown = 0.5f;
    }

    // The pointers are borrowed from the controller's pool. A skin change replaces the carts, so
    // call this again afterwards instead of keeping an old result.
    std::vector<Cart*> carts() const {
        std::vector<Cart*> out;
        for (auto& c : coaster->cartController->cartPool) out.push_back(c.get());
        return out;
    }
    // normalizedTime counts rounds and does not wrap at 1: 2.35 means two full rounds and 0.35 of
    // a third.
    std::vector<float> places() const {
        std::vector<float> out;
        for (Cart* c : carts()) out.push_back(c->animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
        return out;
    }
    std::vector<float> speeds() const {
        std::vector<float> out;
        for (Cart* c : carts()) out.push_back(c->animator->speed);
        return out;
    }
    // Each cart stands 0.03 of a round further on than the one before it: a first place of 0.35
    // expects 0.35, 0.38, 0.41 and 0.44.
    static void ExpectPlaces(const std::vector<float>& got, float first, const char* what) {
        ASSERT_EQ(got.size(), 4u) << what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], first + 0.03f * static_cast<float>(i), 1e-4f) << what << " cart " << i;
    }

    // Four riders fill the seats: the ride starts its 10 s cycle at once.
    void Fill() {
        // A fatal assertion in here leaves only Fill, and the calling test goes on with whatever
        // riders were added.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Visitor" + std::to_string(i));
            engine::GameObject* body = engine::GameObject::Create("Model", &go->transform());
            auto* v = go->AddComponent<Visitor>();
            v->model = &body->transform();
            v->isActive = true;
            // This is more than a question: a false answer also puts the visitor in the ride's
            // queue.
            ASSERT_FALSE(coaster->IsNotEnterable(0, v));
            riders.push_back(v);
        }
        for (Visitor* v : riders) coaster->ForceRunQueueFromQueuePath(v);
        ASSERT_EQ(coaster->GetStructuresState(), Structures::StructuresState::action);
    }

    RollerCoaster* coaster = nullptr;
    // Kept in boarding order, which decides the cart each rider gets.
    std::vector<Visitor*> riders;
};

}  // namespace

TEST_F(RollerCoasterTest, TheTrainIsMadeOnTheWornModelAndRestsInTheStation) {
    std::vector<Cart*> made = carts();
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->gameObject()->name(), "cart" + std::to_string(i));
        EXPECT_EQ(made[i]->transform()->parent(), &coaster->skins->model->transform());
        EXPECT_EQ(made[i]->rollerCoaster.get(), coaster);
    }
    ExpectPlaces(places(), coaster->cartController->startAtDuration, "at rest");
    EXPECT_EQ(speeds(), std::vector<float>(4, 0.0f));
    // One seat per cart; riders fill the last cart first.
    ASSERT_EQ(coaster->playingSeats.size(), 4u);
    ASSERT_EQ(coaster->seatsForCapacity.size(), 4u);
    // The two lists run in opposite directions: seatsForCapacity[0] is on cart 0, while
    // playingSeats[0] is on cart 3. That is why riders 0 and 1 end up in carts 3 and 2 below.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(coaster->seatsForCapacity[i].get(), made[i]->ParentHere()->gameObject());
        EXPECT_EQ(coaster->playingSeats[i].get(), made[3 - i]->ParentHere());
    }
    Fill();
    EXPECT_EQ(riders[0]->transform()->parent(), made[3]->ParentHere());
    EXPECT_EQ(riders[1]->transform()->parent(), made[2]->ParentHere());
}

TEST_F(RollerCoasterTest, TheTrainGoesRoundOncePerCycleAndStopsAtTheStation) {
    const float rest = coaster->cartController->startAtDuration;
    const float duration = coaster->GetStructureData().Duration();
    ASSERT_FLOAT_EQ(duration, 10.0f);
    Fill();
    RunSeconds(duration / 2);
    // Five of the ten seconds have passed, so each cart is half a round beyond its rest place.
    ExpectPlaces(places(), rest + 0.5f, "half way");
    for (float s : speeds()) EXPECT_GT(s, 0.0f);
    float furthest = 0.0f;
    // The limit of 300 frames at 1/30 s is 10 s, twice the time left in the cycle, so the loop
    // ends even if the ride never stops.
    for (int frame = 0; frame < 300 && coaster->GetStructuresState() == Structures::StructuresState::action;
         ++frame) {
        // Sampled before the tick, because the tick that ends the cycle also puts the train back
        // at rest and the highest value would be lost. One frame is about 0.0033 of a round, well
        // inside the 0.05 tolerance below.
        furthest = std::max(furthest, places()[0]);
        launcher_->engine().Tick(1.0f / 30.0f);
    }
    EXPECT_NEAR(furthest, rest + 1.0f, 0.05f);  // one whole round, no more
    EXPECT_NE(coaster->GetStructuresState(), Structures::StructuresState::action);
    ExpectPlaces(places(), rest, "after the cycle");
    EXPECT_EQ(speeds(), std::vector<float>(4, 0.0f));
    RunSeconds(2.0f);
    ExpectPlaces(places(), rest, "standing");
}

TEST_F(RollerCoasterTest, ATapBoostSpeedsTheTrainAndAnUpgradeLeavesItRunning) {
    Fill();
    const float normal = speeds()[0];
    ::GameData::Data& tuning = DesignData::gameData().data;
    tuning.structureTapBoostMultiplier = 2.0f;
    tuning.tapBoostTimer = 5.0f;
    coaster->TapBoost(true);
    // The normal speed came from cart 0 and the boosted one from cart 3, so this also shows that
    // the boost reaches the other end of the train.
    EXPECT_NEAR(speeds()[3], normal * 2.0f, 1e-4f);
    RunSeconds(1.0f);
    // No time passes between this reading and the one after Upgrading, so a difference could come
    // only from the upgrade.
    const float before = places()[0];
    coaster->Upgrading({0, 0, 0});
    EXPECT_NEAR(places()[0], before, 1e-4f);
    EXPECT_GT(speeds()[0], 0.0f);
}

TEST_F(RollerCoasterTest, APauseKeepsTheTrainsPlaceForTheResume) {
    Fill();
    RunSeconds(1.0f);
    // Only cart 0 is moved. The pause keeps the fraction of its place, 0.35 out of 2.35, and the
    // resume sets the whole train from that one number.
    carts()[0]->animator->Play(Cart::kPlayState, 0, 2.35f);
    coaster->ForcePauseAnimation(true);
    EXPECT_TRUE(coaster->cartController->isSetLastAnimationKeyFrame);
    EXPECT_NEAR(coaster->cartController->lastAnimationKeyFrame, 0.35f, 1e-4f);
    EXPECT_EQ(speeds(), std::vector<float>(4, 0.0f));
    coaster->ForcePauseAnimation(false);
    ExpectPlaces(places(), 0.35f, "resumed");
    for (float s : speeds()) EXPECT_GT(s, 0.0f);
    EXPECT_FALSE(coaster->cartController->isSetLastAnimationKeyFrame);
    // Applied once: the next reset without a pause is the rest place again.
    coaster->SetAnimationState(false);
    ExpectPlaces(places(), coaster->cartController->startAtDuration, "reset");
}

TEST_F(RollerCoasterTest, ASkinChangeKeepsTheTrainWhereItWasOnTheNewModel) {
    Fill();
    RunSeconds(3.0f);
    const std::vector<float> before = places();
    // The old carts are kept for comparing addresses only and must not be dereferenced after the
    // skin change.
    std::vector<Cart*> old = carts();
    StructuresData& data = coaster->GetStructureData();
    coaster->skins->ChangeSkin(data.GetSkinsDataByUID("ST0001"));
    std::vector<Cart*> now = carts();
    ASSERT_EQ(now.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(now[i], old[i]);
        EXPECT_EQ(now[i]->transform()->parent(), &coaster->skins->model->transform());
        // The new train is laid out from the old first cart's place with whole rounds dropped: a
        // place of 1.25 would give 0.25 for cart 0 and 0.28 for cart 1.
        EXPECT_NEAR(places()[i], before[0] + 0.03f * static_cast<float>(i) - 1.0f * std::floor(before[0]),
                    1e-4f);
        EXPECT_GT(now[i]->animator->speed, 0.0f);
    }
    // The riders moved to the new carts' seats, the first in the last cart.
    EXPECT_EQ(riders[0]->transform()->parent(), now[3]->ParentHere());
    // Let the engine run on after the swap, to see that the pool still holds four carts and not
    // both trains.
    RunSeconds(1.0f);
    EXPECT_EQ(carts().size(), 4u);
}
