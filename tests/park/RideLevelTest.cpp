/*
 * Checks how a ride record combines its rows, the player's save and the tuning values into level,
 * price, seats, duration and cool-downs. The fixture launches the park for its save and design
 * data and then fills a record of its own, RX00, which the park does not contain. SetLevel writes
 * a level to the save and lets the record read it again through InitialLevel, a step a test must
 * repeat after changing the prestige count. Skins bought through Buy take effect at the next query
 * without that step.
 */
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "tests/park/ParkFixture.h"

namespace {

// A ride record of 30 rows built in the test; the park around it gives the save and
// the tuning values.
class RideLevelTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kReturningSave);
        RunSeconds(0.5f);
        ride.uniqueID = "RX00";
        ride.displayName = "Test Ride";
        for (int i = 1; i <= 30; ++i) {
            StructureLevelData row;
            row.thisLevel = i;
            // A price of ten coins per level makes the expected sums easy to follow: level 2 costs
            // 20, level 3 costs 30.
            row.ticketPrice = SuperBigFloat(static_cast<float>(i * 10));
            row.capacity = 4 + i / 10;
            row.duration = 15.0f;
            row.queueCount = 8;
            // Just levels 10 and 25 carry gems; they are the milestones the tests look for.
            row.levelTargetGemReward = (i == 10 || i == 25) ? i : 0;
            ride.levels.push_back(row);
        }
        for (int i = 0; i < 4; ++i) {
            skinStore[i].uniqueID = "RX000" + std::to_string(i);
            // The record keeps pointers into skinStore, so the array has to live as long as the
            // record does.
            ride.skinsDatas.push_back(&skinStore[i]);
        }
        // The third value is an amount to add and the fourth a factor. The price skins use the
        // factor, the seat and duration skins the amount.
        skinStore[1].data = {"RX00", SkinsEffectType::Type::TicketPrice, 0, 1.5f, 1, 10};
        skinStore[2].data = {"RX00", SkinsEffectType::Type::TicketPrice, 0, 2.0f, 1, 10};
        skinStore[3].data = {"RX00", SkinsEffectType::Type::Capacity, 1.9f, 0, 1, 10};
    }

    void SetLevel(int lv) {
        // The record does not follow the save by itself; InitialLevel picks the row for the stored
        // level.
        save().data.inventorySaveStructures.UpdateStructureSaveData("RX00", lv);
        ride.InitialLevel("RX00");
    }
    // Unlocking alone has no effect on the ride, so a skin has to be marked as bought as well.
    void Buy(int skin) {
        save().data.skinsInventory.UnlockSkin(skinStore[skin].uniqueID);
        save().data.skinsInventory.BoughtSkin(skinStore[skin].uniqueID);
    }

    StructuresData ride;
    StructuresSkinsData skinStore[4];
};

}  // namespace

// A missing save entry and level 0 both give the first row, so a ride not yet bought can still
// show its figures.
TEST_F(RideLevelTest, InitialLevelComesFromTheSaveAndPrestige) {
    ride.InitialLevel("RX00");  // no save entry
    EXPECT_EQ(ride.CurrentLevel().thisLevel, 1);
    EXPECT_FLOAT_EQ(ride.ticketPriceMultipier, 1.0f);
    SetLevel(0);
    EXPECT_EQ(ride.CurrentLevel().thisLevel, 1);
    SetLevel(3);
    EXPECT_EQ(ride.CurrentLevel().thisLevel, 3);
    // The small park has one prestige row with multiplier 1.5.
    save().data.prestigeCount = 1;
    ride.InitialLevel("RX00");
    EXPECT_FLOAT_EQ(ride.ticketPriceMultipier, 1.5f);
    // Level 3 costs 30 coins, times the prestige factor 1.5 makes 45.
    EXPECT_EQ(ride.TicketPrice().value, 45.0f);
    // A record without rows reports the problem in the log and carries on.
    StructuresData empty;
    empty.displayName = "Empty";
    engine::LogCapture log;
    empty.InitialLevel("X");
    EXPECT_TRUE(log.Contains("Empty: Level array is null"));
}

// Skin factors are added together first, then multiply the price: 20 x (1.5 + 2) = 70, and 30 x
// 3.5 = 105 for the next level. The prestige factor comes on top: 70 x 2 = 140.
TEST_F(RideLevelTest, TicketPriceMultipliersSkipZeroAndSkinsAdd) {
    SetLevel(2);  // 20 coins
    EXPECT_EQ(ride.TicketPrice().value, 20.0f);
    ride.softCurrencyMultiplier = 0;  // no coin booster: unchanged
    EXPECT_EQ(ride.TicketPrice().value, 20.0f);
    ride.softCurrencyMultiplier = 2;
    EXPECT_EQ(ride.TicketPrice().value, 40.0f);
    ride.softCurrencyMultiplier = 0;
    Buy(1);
    Buy(2);  // 1.5 + 2 = 3.5 times
    EXPECT_EQ(ride.TicketPrice().value, 70.0f);
    EXPECT_EQ(ride.NextLevelTicketPrice().value, 105.0f);
    ride.ticketPriceMultipier = 2;
    EXPECT_EQ(ride.TicketPrice().value, 140.0f);
}

TEST_F(RideLevelTest, CapacityAndDurationSkins) {
    SetLevel(2);
    EXPECT_EQ(ride.Capacity(), 4);
    save().data.skinsInventory.UnlockSkin("RX0003");
    EXPECT_EQ(ride.Capacity(), 4);  // unlocked is not bought
    Buy(3);
    EXPECT_EQ(ride.Capacity(), 5);  // 1.9 seats count as 1
    skinStore[0].data = {"RX00", SkinsEffectType::Type::Duration, -20.0f, 0, 1, 0};
    Buy(0);
    EXPECT_FLOAT_EQ(ride.Duration(), 0.0f);  // 15 - 20, not below 0
    EXPECT_FLOAT_EQ(ride.NextLevelDuration(), 0.0f);
}

// The next milestone lies strictly above the current level, the previous one at or below it. Level
// 17 lies between 10 and 25, so the bar is 7/15 full.
TEST_F(RideLevelTest, GemMilestoneLevelsAndTheirFill) {
    SetLevel(17);
    EXPECT_EQ(ride.GetNextBoostLevel(), 25);
    EXPECT_EQ(ride.GetNextTargetLevelReward(), 25);
    EXPECT_EQ(ride.GetPreviousBoostLevel(), 10);
    EXPECT_NEAR(ride.GetNextBoostLevelFillAmount(), (17.0f - 10) / (25 - 10), 1e-6f);
    SetLevel(10);  // the current level counts as the previous one
    EXPECT_EQ(ride.GetPreviousBoostLevel(), 10);
    EXPECT_FLOAT_EQ(ride.GetNextBoostLevelFillAmount(), 0.0f);
    SetLevel(26);
    // Past the last milestone there is no next one, reported as 0, and the bar stays empty instead
    // of being worked out from it.
    EXPECT_EQ(ride.GetNextBoostLevel(), 0);
    EXPECT_FLOAT_EQ(ride.GetNextBoostLevelFillAmount(), 0.0f);
    SetLevel(30);
    EXPECT_EQ(ride.GetNextLevel(), nullptr);
    SetLevel(5);
    ride.Upgrade();
    EXPECT_EQ(ride.CurrentLevel().thisLevel, 6);
}

// A ride without a cool-down of its own uses the shared tuning value; once its own is set, that
// one wins. A negative value counts as no wait.
TEST_F(RideLevelTest, CooldownsFallBackToTheTuningValuesAndGemPricing) {
    auto& tuning = DesignData::gameData().data;
    tuning.structureConsumeCooldown = 0.75f;
    tuning.structureReleaseCooldown = -1.0f;
    EXPECT_FLOAT_EQ(ride.ConsumeCooldown(), 0.75f);
    EXPECT_FLOAT_EQ(ride.ReleaseCooldown(), 0.0f);  // never below 0
    ride.consumeCooldown = 2.0f;
    EXPECT_FLOAT_EQ(ride.ConsumeCooldown(), 2.0f);
    EXPECT_FALSE(ride.IsHardCurrencyCost());
    // A gem price in the last row is enough to make the ride count as priced in gems, even though
    // the others cost none.
    ride.levels.back().upgradeCostHardCurrency = SuperBigFloat(3);
    EXPECT_TRUE(ride.IsHardCurrencyCost());
}
