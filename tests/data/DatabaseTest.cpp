/*
 * Exercises the look-ups and small calculations of the design data types on objects built by hand,
 * without reading any files. Most tests fill a local Database, or just one of its parts, and
 * compare the returned pointers with the entries they added, so both the chosen entry and the null
 * result for no match are pinned. Two tests touch process-wide state instead: the visitor speed
 * test installs design data and unloads it again, and the ride event test registers handlers and
 * clears them through ProcessRegistry.
 */
#include "data/Database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "data/GameVersionData.h"  // records no table holds: built here so they keep compiling
#include "data/TaskMaxLevelData.h"
#include "engine/Debug.h"
#include "engine/ProcessRegistry.h"

namespace {

// The list owns the new entry and the caller gets a plain pointer to it. Since each entry is its
// own heap object, that pointer stays good when later calls make the vector grow, but not once the
// entry is removed or the database is gone.
template <class T>
T* Add(std::vector<std::unique_ptr<T>>& list, const std::string& uid) {
    list.push_back(std::make_unique<T>());
    list.back()->uniqueID = uid;
    return list.back().get();
}

IAPContentData Offer(const std::string& uid, const std::string& structureReward,
                     const std::string& boosterReward = "", const std::string& linkStructures = "") {
    IAPContentData offer;
    offer.UID = uid;
    offer.StructureReward = structureReward;
    offer.BoosterReward = boosterReward;
    offer.LinkStructures = linkStructures;
    return offer;
}

TEST(Database, RewardIconsAndNamesComeFromTheCurrencyOfEachRewardKind) {
    Database db;
    using RewardType = RewardData::RewardType;
    // A pointer to member names the currency field without naming an instance, so one loop can
    // give every currency its own icon and name.
    struct Row {
        CurrencyData Database::Data::*field;
        const char* name;
    };
    const Row rows[] = {
        {&Database::Data::softCurrencyData, "coin"},         {&Database::Data::hardCurrencyData, "gem"},
        {&Database::Data::prestigeCurrencyData, "ticket"},   {&Database::Data::heartCurrencyData, "heart"},
        {&Database::Data::iapCurrencyData, "iap"},           {&Database::Data::watchAdsCurrencyData, "video"},
        {&Database::Data::finishQuestCurrencyData, "quest"},
    };
    for (const Row& row : rows) {
        (db.data.*row.field).icon = std::string("icons/") + row.name;
        (db.data.*row.field).displayName = row.name;
    }
    // Eight reward types share seven currencies: LootBox is expected to give the same "ticket" as
    // Prestige. The names differ for each currency, so a type wired to the wrong field shows up as
    // a wrong text.
    const std::pair<RewardType, const char*> expected[] = {
        {RewardType::LootBox, "ticket"},  {RewardType::Coin, "coin"},         {RewardType::Gem, "gem"},
        {RewardType::Prestige, "ticket"}, {RewardType::Heart, "heart"},       {RewardType::IAP, "iap"},
        {RewardType::WatchAds, "video"},  {RewardType::FinishQuest, "quest"},
    };
    for (const auto& [type, name] : expected) {
        ASSERT_NE(db.GetRewardIcon(type), nullptr);
        EXPECT_EQ(*db.GetRewardIcon(type), std::string("icons/") + name);
        EXPECT_EQ(*db.GetRewardName(type), name);
    }
    // Numbers outside the enumeration, above and below, give null instead of falling back to some
    // currency. Callers must check before they dereference.
    EXPECT_EQ(db.GetRewardIcon(static_cast<RewardType>(8)), nullptr);
    EXPECT_EQ(db.GetRewardName(static_cast<RewardType>(-1)), nullptr);
}

TEST(Database, RideLookUpsTakeTheFirstMatchOrNothing) {
    Database db;
    StructuresData* first = Add(db.data.structuresDatas, "ST00");
    first->icon = "icons/ST00";
    first->displayName = "Teacups";
    Add(db.data.structuresDatas, "ST00")->displayName = "Shadowed";
    EXPECT_EQ(db.GetStructuresData("ST00"), first);
    EXPECT_EQ(*db.GetStructuresIcon("ST00"), "icons/ST00");
    EXPECT_EQ(*db.GetStructuresName("ST00"), "Teacups");
    EXPECT_EQ(db.GetStructuresData("ST99"), nullptr);
    EXPECT_EQ(db.GetStructuresIcon("ST99"), nullptr);
    EXPECT_EQ(db.GetStructuresName("st00"), nullptr);  // identifiers are exact

    StructuresSkinsData* classic = Add(db.data.structuresSkinsDatas, "ST0000");
    StructuresSkinsData* gold = Add(db.data.structuresSkinsDatas, "ST0001");
    // The null entry stands before the one searched for, so the look-up has to step over it to
    // reach the gold skin. The skin list holds plain pointers; the skin table owns the objects.
    first->skinsDatas = {nullptr, classic, gold};
    EXPECT_EQ(first->GetSkinsDataByUID("ST0001"), gold);
    EXPECT_EQ(first->GetSkinsDataByUID("ST0002"), nullptr);
}

TEST(Database, ShopLookUps) {
    Database db;
    auto& offers = db.data.iapData.iapContents;
    // The look-ups return addresses inside this vector, which the checks below compare with
    // &offers[i]. The list must not grow or be reassigned while such a pointer is in use.
    offers = {Offer("A", "PM00", "BC03", "ST04"), Offer("B", ""), Offer("C", "PM01", "", "ST08"),
              Offer("D", "PM00", "BC04", "")};

    // Two offers granting the same ride list it once; offers without a ride are skipped.
    EXPECT_EQ(db.GetPremiumStructuresUIDs(), (std::vector<std::string>{"PM00", "PM01"}));
    EXPECT_TRUE(Database().GetPremiumStructuresUIDs().empty());

    EXPECT_TRUE(db.IsBoosterAreInIAPShop("BC04"));
    EXPECT_FALSE(db.IsBoosterAreInIAPShop("BC05"));
    EXPECT_EQ(db.GetIAPContentDataLinkStructures("ST08"), &offers[2]);
    EXPECT_EQ(db.GetIAPContentDataLinkStructures("ST00"), nullptr);
    EXPECT_EQ(db.data.iapData.GetIAPContentData("D"), &offers[3]);
    EXPECT_EQ(db.data.iapData.GetIAPContentData("E"), nullptr);
    // Offers A and D both grant "PM00", and the earlier one is returned.
    EXPECT_EQ(db.data.iapData.GetIAPContentDataByStructuresReward("PM00"), &offers[0]);
    EXPECT_EQ(db.data.iapData.GetIAPContentDataByStructuresReward("PM02"), nullptr);

    // Empty means "none" in these fields: asking for "" does not find an offer without one.
    EXPECT_FALSE(db.IsBoosterAreInIAPShop(""));
    EXPECT_EQ(db.GetIAPContentDataLinkStructures(""), nullptr);
    EXPECT_EQ(db.data.iapData.GetIAPContentDataByStructuresReward(""), nullptr);

    db.data.iapRewardDatas.push_back(nullptr);  // an entry that is not there is passed over
    Add(db.data.iapRewardDatas, "A")->icon = "icons/A";
    Add(db.data.iapRewardDatas, "A")->icon = "icons/later";
    EXPECT_EQ(*db.GetIAPRewardIcon("A"), "icons/A");
    EXPECT_EQ(db.GetIAPRewardIcon("B"), nullptr);
}

TEST(Database, BoosterLookUpAndDuration) {
    BoosterData boosters;
    BoosterContentData* speed = Add(boosters.data, "BS00");
    Add(boosters.data, "BS00");
    EXPECT_EQ(boosters.GetData("BS00"), speed);
    EXPECT_EQ(boosters.GetData("BC00"), nullptr);

    struct Case {
        float free;
        float paid;
        float duration;
    };
    // The free duration wins when it is above zero, otherwise the paid one when that is above
    // zero, otherwise the result is -1. So {30, 60} gives 30, {-5, 45} skips the negative value
    // and gives 45, and {-5, 0} gives -1.
    const Case cases[] = {{0, 0, -1}, {30, 60, 30}, {0, 60, 60}, {-5, 0, -1}, {-5, 45, 45}};
    for (const Case& c : cases) {
        speed->data.Booster_Duration_Free = c.free;
        speed->data.Booster_Duration = c.paid;
        EXPECT_EQ(speed->GetDuration(), c.duration) << c.free << " " << c.paid;
    }
}

TEST(Database, VisitorSpeedFallsBackToTheTuningValue) {
    auto gameData = std::make_unique<GameData>();
    gameData->data.visitorSpeed = 1.75f;
    // Install takes ownership of both objects. Speed() on a visitor that belongs to no database
    // still finds the tuning value, because it reads the installed game data.
    DesignData::Install(std::make_unique<Database>(), std::move(gameData));

    VisitorsData visitor;
    EXPECT_FLOAT_EQ(visitor.Speed(), 1.75f);
    visitor.speed = 3;
    EXPECT_FLOAT_EQ(visitor.Speed(), 3.0f);
    // A negative speed counts as not set, just like zero, so the visitor uses 1.75 again.
    visitor.speed = -1;
    EXPECT_FLOAT_EQ(visitor.Speed(), 1.75f);
    visitor.speed = 3;
    visitor.ResetDefault();
    EXPECT_FLOAT_EQ(visitor.speed, 0.0f);
    EXPECT_FLOAT_EQ(visitor.Speed(), 1.75f);

    // This test has no fixture to clean up after it, so this call also keeps the installed data
    // from reaching later tests in the same process.
    DesignData::Unload();
    EXPECT_FLOAT_EQ(visitor.Speed(), 0.0f);  // nothing loaded: every tuning value is 0
}

TEST(Database, SyncEXPCopiesTheRowsInOrder) {
    ExperienceData experience;
    experience.guestEntersParkExp = 9;
    // Each row holds a source name, an amount and a cooldown. Names must match exactly: the
    // lower-case "passive" row comes after both "Passive" rows, so a match that ignored case would
    // leave 7 and 70 instead of 4 and 20.
    experience.data = {{"Passive", 1, 10},         {"guest finish ride", 2, 0}, {"structure upgrade", 3, 0},
                       {"Passive", 4, 20},         {"passive", 7, 70},          {"guest enters parks", 8, 0},
                       {"guest enters park", 5, 1}};
    experience.SyncEXP();
    EXPECT_FLOAT_EQ(experience.passiveExp, 4);  // the later "Passive" row wins
    EXPECT_FLOAT_EQ(experience.passiveExpCooldown, 20);
    EXPECT_FLOAT_EQ(experience.guestFinishRideExp, 2);
    EXPECT_FLOAT_EQ(experience.structuresUpgradeExp, 3);
    EXPECT_FLOAT_EQ(experience.guestEntersParkExp, 5);

    // Rows of other sources change nothing.
    ExperienceData other;
    other.passiveExp = 6;
    // The first name has a trailing space and the second is empty. Neither is trimmed or guessed
    // into a match, so the 6 set beforehand survives.
    other.data = {{"Passive ", 1, 1}, {"", 2, 2}};
    other.SyncEXP();
    EXPECT_FLOAT_EQ(other.passiveExp, 6);
    EXPECT_FLOAT_EQ(other.passiveExpCooldown, 0);
}

TEST(Database, GetEXPReqGivesTheFirstEntryAsANormalisedAmount) {
    using Type = EXPUnlocksData::Type;
    EXPUnlocksData unlocks;
    unlocks.data = {
        {Type::VideoEmoji, 200, ""}, {Type::FloatingBox, 1500, "Chests"}, {Type::FloatingBox, 5, ""}};
    // The first FloatingBox entry holds 1500, which becomes 1.5 at notation 1, that is 1.5 * 1000.
    // The later entry of 5 is ignored, and a type without an entry gives an empty optional and not
    // a zero amount.
    auto box = unlocks.GetEXPReq(Type::FloatingBox);
    ASSERT_TRUE(box.has_value());
    EXPECT_FLOAT_EQ(box->value, 1.5f);
    EXPECT_EQ(box->notation, 1);
    EXPECT_FALSE(unlocks.GetEXPReq(Type::VideoCoinBooster).has_value());
    EXPECT_FALSE(EXPUnlocksData().GetEXPReq(Type::FloatingBox).has_value());
}

TEST(Database, RewardOrdersAddTheVideoAmountAndLogIt) {
    FloatingChestBoxOrder chests;
    // The last two numbers of an entry are added together: index 1 gives 1.5 + 2 = 3.5, and the
    // emoji entry below gives 3 + 0.5 = 3.5.
    chests.rewardOrder = {{FloatingChestBoxOrder::Reward::softCurrency, 2, 0},
                          {FloatingChestBoxOrder::Reward::coinBooster, 1.5f, 2}};
    EmojiOrder emojis;
    emojis.rewardOrder = {{EmojiOrder::Reward::hardCurrency, 3, 0.5f}};

    engine::LogCapture log;
    EXPECT_FLOAT_EQ(chests.GetReward(1), 3.5f);
    EXPECT_FLOAT_EQ(emojis.GetReward(0), 3.5f);
    EXPECT_TRUE(log.Contains("FloatingChestBoxOrder GetReward: 3.5"));
    EXPECT_TRUE(log.Contains("EmojiOrder GetReward: 3.5"));

    // Outside the list: logged, and nothing is granted.
    EXPECT_FLOAT_EQ(chests.GetReward(2), 0.0f);
    EXPECT_FLOAT_EQ(EmojiOrder().GetReward(0), 0.0f);
    EXPECT_FLOAT_EQ(emojis.GetReward(-1), 0.0f);
    EXPECT_TRUE(log.Contains("FloatingChestBoxOrder GetReward: no entry at index 2 of 2"));
    EXPECT_TRUE(log.Contains("EmojiOrder GetReward: no entry at index 0 of 0"));
}

TEST(Database, LookUpsDoNotLog) {
    Database db;
    // Every look-up below misses on purpose. A miss is an ordinary answer for these calls, unlike
    // GetReward, which logs an index outside its list.
    engine::LogCapture log;
    db.GetStructuresData("x");
    db.GetStructuresIcon("x");
    db.GetRewardIcon(static_cast<RewardData::RewardType>(20));
    db.GetIAPRewardIcon("x");
    db.GetIAPContentDataLinkStructures("x");
    db.data.boosterData.GetData("x");
    db.data.expUnlocksData.GetEXPReq(EXPUnlocksData::Type::VideoEmoji);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Database, Labels) {
    StructureLevelData level;
    level.thisLevel = 12;
    EXPECT_EQ(level.Label(), "Level 12");
    ExperienceLevelData park;
    park.parkLevel = 3;
    // The size tag closes before the number, so only the caption is shrunk and the level itself is
    // shown at full size.
    EXPECT_EQ(park.Label(), "<size=70%>THEME PARK Lv.</size>3");
}

TEST(Database, RideEventsAreProcessStateThatARestartClears) {
    int changed = 0;
    std::string unlocked;
    // Both handlers capture locals of this test by reference, while the events are static and
    // outlive it. The reset further down is therefore needed for more than its own check: without
    // it, a later Invoke would write through dangling references.
    StructuresData::onStructureLevelChanged.Add([&](StructuresData* data) { changed += data != nullptr; });
    StructuresData::onUnlock.Add([&](std::string uid) { unlocked = uid; });
    StructuresData ride;
    StructuresData::onStructureLevelChanged.Invoke(&ride);
    StructuresData::onUnlock.Invoke("ST04");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(unlocked, "ST04");

    engine::ProcessRegistry::ResetAll();
    EXPECT_TRUE(StructuresData::onStructureLevelChanged.Empty());
    EXPECT_TRUE(StructuresData::onUnlock.Empty());
}

}  // namespace
