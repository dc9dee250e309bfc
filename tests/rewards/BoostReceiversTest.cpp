// The park booster reaching the park: built rides and visitors speed up, locked rides do
// not, and everything returns to normal when the boost ends.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "rewards/Booster.h"
#include "tests/progression/ProgressionFixture.h"

using isle_test::ProgressionFixture;

namespace {

Structures* Ride(const std::string& path) {
    return engine::GameObject::Find("WorldSpawn/TestWorld/" + path)->GetComponent<Structures>();
}

}  // namespace

TEST_F(ProgressionFixture, ABoostReachesBuiltRidesAndVisitorsButNotLockedRides) {
    Start(isle_test::LevelThreeSave());
    Booster* booster = engine::GameObject::Find("Booster")->GetComponent<Booster>();
    Visitor* guest = engine::GameObject::Create("Guest")->AddComponent<Visitor>();
    Structures* carousel = Ride("Island0/ST00");
    Structures* teacups = Ride("Island1/ST01");
    Structures* premium = Ride("Island1/PM00");  // no save record: locked

    engine::LogCapture log;
    booster->OnEmojiTapSuccess(5);
    EXPECT_TRUE(log.Contains("Global Boost has start! boostMultiplier: 3, boostTimer: 5"));
    for (Structures* ride : {carousel, teacups}) {
        EXPECT_TRUE(ride->IsBoosting()) << ride->gameObject()->name();
        EXPECT_FLOAT_EQ(ride->BoostMultiplier(), 2.0f);
    }
    EXPECT_FALSE(premium->IsBoosting());
    EXPECT_TRUE(guest->IsBoosting());
    EXPECT_FLOAT_EQ(guest->BoostMultiplier(), 1.25f);

    // A ride built during the boost waits for the next grant.
    save().AddAttaction("PM00", 1);
    RunSeconds(1.0f);
    EXPECT_FALSE(premium->IsBoosting());
    booster->OnEmojiTapSuccess(1);
    EXPECT_TRUE(premium->IsBoosting());

    RunSeconds(8.0f);
    EXPECT_FALSE(booster->IsBoosting());
    for (Structures* ride : {carousel, teacups, premium}) {
        EXPECT_FALSE(ride->IsBoosting()) << ride->gameObject()->name();
        EXPECT_FLOAT_EQ(ride->BoostMultiplier(), 0.0f);
    }
    EXPECT_FALSE(guest->IsBoosting());
    EXPECT_FLOAT_EQ(guest->BoostMultiplier(), 0.0f);
}
