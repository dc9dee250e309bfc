/*
 * Drives a coin booster inventory through its two timed phases, a run and then a cool-down, by
 * calling Update with elapsed seconds instead of waiting on a clock. The fixture's listeners
 * record what the entries announce and remove an entry when its remaining time is 0, so some tests
 * depend on those listeners for the removal. Listeners belong to single entries, so boosters have
 * to be added before Listen is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/CoinBoosterInventory.h"

namespace {

struct Expiry {
    std::string uid;
    bool isCooldown;
    // Seconds left in the phase just entered: the cool-down's length when a run ends, 0 when
    // nothing is left and the entry can go.
    float timer;
};

// Listens to every entry the way the coin booster panel does: an ended cool-down removes it.
class CoinBoosterInventoryTest : public ::testing::Test {
protected:
    void Listen() {
        for (auto& d : inventory.data) {
            // Without the reset, a second call to Listen would record every expiry twice.
            d.ResetDelegate();
            d.onTimerExpired.Add([this](const std::string& uid, bool isCooldown, float timer) {
                // Recorded before the removal, so the test keeps its own copy of the identifier
                // once the entry is gone.
                heard.push_back({uid, isCooldown, timer});
                if (isCooldown && timer <= 0) inventory.RemoveBooster(uid);
            });
        }
    }

    CoinBoosterInventory inventory;
    std::vector<Expiry> heard;
};

TEST_F(CoinBoosterInventoryTest, RunCoolDownAndRemoval) {
    // The cool-down comes first, then the run: 3 seconds of cooling after 2 of running.
    inventory.AddBooster("BC00", 3, 2);
    Listen();
    EXPECT_EQ(inventory.GetActiveBoosterCount(), 1);
    inventory.Update(0);  // one second
    EXPECT_EQ(inventory.GetTimer("BC00"), 1);
    EXPECT_TRUE(heard.empty());
    inventory.Update(0);
    EXPECT_TRUE(inventory.IsCooldown("BC00"));
    EXPECT_EQ(inventory.GetTimer("BC00"), 3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].isCooldown);
    EXPECT_EQ(heard[0].timer, 3);
    EXPECT_EQ(inventory.GetActiveBoosterCount(), 0);
    EXPECT_TRUE(inventory.IsAnyActive());  // cooling down still counts as present

    inventory.Update(5);  // past the end of the cool-down
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].timer, 0);  // never below 0, where it would read as permanent
    EXPECT_FALSE(inventory.IsAnyActive());
    // The listener has removed the entry by now, so this 0 is the answer for a missing booster.
    EXPECT_EQ(inventory.GetTimer("BC00"), 0);
    EXPECT_FALSE(inventory.IsCooldown("BC00"));
}

TEST_F(CoinBoosterInventoryTest, NoCoolDownMeansRemovedAtTheEndOfTheRun) {
    inventory.AddBooster("BC01", 0, 1);
    Listen();
    inventory.Update(0);
    EXPECT_EQ(inventory.GetData("BC01"), nullptr);
}

TEST_F(CoinBoosterInventoryTest, OfflineTimeBeyondTheRunGivesTheFullCoolDown) {
    inventory.AddBooster("BC00", 600, 100);
    // The 900 seconds beyond the run are dropped; taken off the cool-down, they would have used up
    // all 600.
    inventory.Update(1000);
    EXPECT_TRUE(inventory.IsCooldown("BC00"));
    EXPECT_EQ(inventory.GetTimer("BC00"), 600);
}

TEST_F(CoinBoosterInventoryTest, GrantsLengthenTheCurrentPhase) {
    inventory.AddBooster("BC01", 50, 30);
    inventory.AddBooster("BC01", 999, 20);  // running: the run grows, the cool-down stays
    ASSERT_EQ(inventory.data.size(), 1u);
    // 30 + 20 from the two grants; the 50 below is the first grant's cool-down, not replaced by
    // 999.
    EXPECT_EQ(inventory.GetTimer("BC01"), 50);
    EXPECT_EQ(inventory.data[0].cooldownTimer, 50);
    inventory.Update(50);
    // The third argument is what extends the cool-down: 50 + 10 = 60.
    inventory.AddBooster("BC01", 50, 10);  // cooling down: the cool-down grows
    EXPECT_TRUE(inventory.IsCooldown("BC01"));
    EXPECT_EQ(inventory.GetTimer("BC01"), 60);
}

TEST_F(CoinBoosterInventoryTest, PermanentBoostersNeverCountDownAndStayPermanent) {
    inventory.AddBooster("BC06", 0, CoinBoosterInventory::kPermanent);
    inventory.AddBooster("BC03", 0, 100);
    Listen();
    inventory.Update(10000);
    EXPECT_EQ(inventory.GetTimer("BC06"), CoinBoosterInventory::kPermanent);
    EXPECT_FALSE(inventory.IsCooldown("BC06"));

    // A second permanent grant, or a timed one, leaves it permanent; a permanent grant to
    // a timed booster makes it permanent.
    inventory.AddBooster("BC06", 0, CoinBoosterInventory::kPermanent);
    // The 60 must not be added to the permanent marker, or the sum would read as an ordinary
    // timer.
    inventory.AddBooster("BC06", 0, 60);
    EXPECT_EQ(inventory.GetTimer("BC06"), CoinBoosterInventory::kPermanent);
    inventory.AddBooster("BC05", 10, 100);
    inventory.AddBooster("BC05", 10, CoinBoosterInventory::kPermanent);
    EXPECT_EQ(inventory.GetTimer("BC05"), CoinBoosterInventory::kPermanent);
}

TEST_F(CoinBoosterInventoryTest, ActiveIdentifiersInOrderSkipCoolingDown) {
    inventory.AddBooster("BC00", 5, 1);
    inventory.AddBooster("BC03", 5, 100);
    inventory.AddBooster("BC01", 5, 100);
    inventory.Update(1);
    // Returns identifiers in the order they were added, not sorted: BC03 comes before BC01.
    EXPECT_EQ(inventory.GetActiveBoosterMultiplier(), (std::vector<std::string>{"BC03", "BC01"}));
    EXPECT_EQ(inventory.GetActiveBoosterCount(), 2);
    inventory.RemoveBooster("BC03");
    EXPECT_EQ(inventory.GetActiveBoosterMultiplier(), (std::vector<std::string>{"BC01"}));
}

TEST_F(CoinBoosterInventoryTest, ListenersMayRemoveOtherEntriesWhileTheyAreTold) {
    inventory.AddBooster("A", 0, 1);
    inventory.AddBooster("B", 0, 1);
    inventory.AddBooster("C", 0, 1);
    std::vector<std::string> told;
    for (auto& d : inventory.data) {
        d.onTimerExpired.Add([&](const std::string& uid, bool, float) {
            told.push_back(uid);
            inventory.RemoveBooster(uid);
            // The identifier is read again after its own entry was removed, so the notifying code
            // must keep it alive until the listener returns.
            if (uid == "A") inventory.RemoveBooster("C");
        });
    }
    // All three runs end in this one update. A removes itself and C, B must still be told, and C
    // must not be, though its time was up too.
    inventory.Update(0);
    EXPECT_EQ(told, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(inventory.data.empty());
}

TEST_F(CoinBoosterInventoryTest, ResetDelegateDropsTheListeners) {
    inventory.AddBooster("BC00", 0, 1);
    int calls = 0;
    inventory.data[0].onTimerExpired.Add([&](const std::string&, bool, float) { ++calls; });
    inventory.data[0].ResetDelegate();
    inventory.Update(0);
    EXPECT_EQ(calls, 0);
    // One subscriber remains after a reset, so a count of 1 does not mean that an outside listener
    // is attached.
    EXPECT_EQ(inventory.data[0].onTimerExpired.Count(), 1u);
}

TEST_F(CoinBoosterInventoryTest, LookupsOfAMissingBooster) {
    EXPECT_EQ(inventory.GetData("BC09"), nullptr);
    EXPECT_FALSE(inventory.IsCooldown("BC09"));
    EXPECT_EQ(inventory.GetTimer("BC09"), 0);
    EXPECT_FALSE(inventory.IsAnyActive());
    // Nothing is asserted afterwards: removing an unknown identifier only has to return normally.
    inventory.RemoveBooster("BC09");
}

}  // namespace
