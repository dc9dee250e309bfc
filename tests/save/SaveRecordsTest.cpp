// The small records of the save and their operations.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/QuestData.h"
#include "engine/Clock.h"
#include "engine/Record.h"
#include "save/DailyRewardInventory.h"
#include "save/ExperienceSave.h"
#include "save/Floating_Chest_Box_Inventory.h"
#include "save/IAPBundleBoughtInventory.h"
#include "save/IAPCountdownInventory.h"
#include "save/IAPOfflineCatalogInventory.h"
#include "save/InventorySaveStructures.h"
#include "save/QuestInventory.h"
#include "save/SaveDateTime.h"
#include "save/SkinsInventory.h"
#include "save/TaskSave.h"
#include "save/TimedEventsSave.h"
#include "save/UnseenInventory.h"

using engine::Clock;
using engine::DateTime;

namespace {

using Uids = std::vector<std::string>;

// An absent structure answers nullptr for its record and nullopt for its skin, which callers can
// tell apart from the empty skin of a structure that has a record but no skin set.
TEST(InventorySaveStructuresTest, LookupsAndUpgradeCount) {
    InventorySaveStructures inv;
    EXPECT_EQ(inv.GetStructureSaveData("ST01"), nullptr);
    EXPECT_EQ(inv.GetSkin("ST01"), std::nullopt);
    inv.AddFirstStructureSaveData("ST01", 3);
    inv.AddFirstStructureSaveData("ST02", 1);
    inv.AddFirstStructureSaveData("ST03", 0);
    // Levels 3, 1 and 0 count as 1, so the result is neither the number of entries (3) nor the sum
    // of their levels (4).
    EXPECT_EQ(inv.GetUpgradeCount(), 1);
    EXPECT_EQ(inv.GetSkin("ST02"), "ST0200");

    // On a known id the update changes the level and leaves the skin alone, so ST03 keeps
    // "ST0300". On an unknown id it adds a record, but without the default skin that
    // AddFirstStructureSaveData builds from the id plus "00", hence the empty skin of ST04.
    inv.UpdateStructureSaveData("ST03", 4);
    inv.UpdateStructureSaveData("ST04", 2);
    EXPECT_EQ(inv.GetStructureSaveData("ST03")->lv, 4);
    EXPECT_EQ(inv.GetSkin("ST04"), "");
    EXPECT_EQ(inv.GetSkin("ST03"), "ST0300");

    // "XX" has no record and is left out of the result rather than returned as a null pointer.
    auto premiums = inv.GetPremiumsStructureInventory({"ST04", "ST01", "XX"});
    ASSERT_EQ(premiums.size(), 2u);
    EXPECT_EQ(premiums[0]->uniqueID, "ST01");  // inventory order, not the asked order
    EXPECT_EQ(premiums[1]->uniqueID, "ST04");
}

TEST(ExperienceSaveTest, UpdateKeepsTheSameAmountObject) {
    ExperienceSave save;
    int told = 0;
    // The listener is attached before the update on purpose: if UpdateExpSave put a new amount
    // object in place, the listener would be lost and the later Add would not be heard.
    save.currentExp.onChangeValue.Add(
        [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++told; });
    save.UpdateExpSave(SuperBigFloat(4.5f, 2), 9, true);
    EXPECT_EQ(save.currentExp.value, 4.5f);
    EXPECT_EQ(save.currentExp.notation, 2);
    EXPECT_EQ(save.lv, 9);
    EXPECT_TRUE(save.isGetReward);
    save.currentExp.Add(SuperBigFloat(1));
    // The count covers both calls, so the update does not notify on top of the Add.
    EXPECT_EQ(told, 1);
}

TEST(TaskSaveTest, RanksPerTask) {
    TaskSave tasks;
    EXPECT_EQ(tasks.GetCurrentRank("AC0001"), 0);
    // A task without an entry has rank 0, so rank 1 already needs an update.
    EXPECT_TRUE(tasks.IsHadTaskAndNeedUpdate("AC0001", 1));
    // Three updates on two ids leave two entries: the second AC0001 call overwrites rank 2 with 3
    // in place.
    tasks.UpdateTaskProgress("AC0001", 2);
    tasks.UpdateTaskProgress("AC0002", 1);
    tasks.UpdateTaskProgress("AC0001", 3);
    EXPECT_EQ(tasks.taskFinish.size(), 2u);
    EXPECT_EQ(tasks.GetCurrentRank("AC0001"), 3);
    // The comparison is strict: with rank 3 stored, 2 and 3 need nothing and 4 does.
    EXPECT_FALSE(tasks.IsHadTaskAndNeedUpdate("AC0001", 3));
    EXPECT_FALSE(tasks.IsHadTaskAndNeedUpdate("AC0001", 2));
    EXPECT_TRUE(tasks.IsHadTaskAndNeedUpdate("AC0001", 4));
}

TEST(QuestInventoryTest, NewQuestReplacesTheListAndRemembersTutorialQuests) {
    QuestInventory q;
    EXPECT_FALSE(q.IsQuestExist());
    // Both flags are raised first so that their reset by NewQuest shows.
    q.isMainMenuNotificationSeen = true;
    q.isCollectReward = true;
    q.NewQuest("T01", "Tutorial");
    EXPECT_TRUE(q.IsQuestExist());
    EXPECT_FALSE(q.isMainMenuNotificationSeen);
    EXPECT_FALSE(q.isCollectReward);
    EXPECT_EQ(q.lastQuest_UID, "T01");
    // This progress comes after T01 was registered, so the tutorial entry checked below must carry
    // what currentQuest had reached when it was replaced, not the zero it began with.
    q.currentQuest.progress.Add(SuperBigFloat(3));

    QuestData daily;  // by its design record
    daily.uniqueID = "D07";
    daily.data.Group = "Daily";
    q.NewQuest(daily);
    // The list holds just the newest quest. D07 is in the "Daily" group, so it pushes T01 out of
    // data without joining tutorialData.
    ASSERT_EQ(q.data.size(), 1u);
    EXPECT_EQ(q.data[0].uid, "D07");
    ASSERT_EQ(q.tutorialData.size(), 1u);
    EXPECT_EQ(q.tutorialData[0].uid, "T01");
    EXPECT_EQ(q.tutorialData[0].progress.value, 3);  // the tutorial entry kept its final progress
    EXPECT_EQ(q.currentQuest.progress.value, 0);
    EXPECT_FALSE(q.IsDelay());
    q.delayTimer = 0.5f;
    EXPECT_TRUE(q.IsDelay());
}

TEST(SkinsInventoryTest, UnlockBuySee) {
    SkinsInventory skins;
    // An empty request counts as all seen, even with no skins in the inventory.
    EXPECT_TRUE(skins.IsAllSeen({}));
    skins.UnlockSkin("S1");
    skins.UnlockSkin("S2");
    skins.UnlockSkin("S1");
    EXPECT_EQ(skins.m_skin.size(), 2u);
    EXPECT_EQ(skins.GetUnseenCount(), 2);
    EXPECT_FALSE(skins.IsBoughtSkin("S1"));
    // Buying marks an existing entry and does not create one, so a skin has to be unlocked first.
    skins.BoughtSkin("S1");
    skins.BoughtSkin("S9");  // absent: nothing
    EXPECT_EQ(skins.m_skin.size(), 2u);
    EXPECT_TRUE(skins.IsBoughtSkin("S1"));
    // S1 was never passed to SeenSkin: buying it also marked it as seen.
    EXPECT_TRUE(skins.IsAllSeen({"S1"}));
    EXPECT_FALSE(skins.IsAllSeen({"S1", "S2"}));
    skins.SeenSkin({"S2", "S9"});
    EXPECT_EQ(skins.GetUnseenCount(), 0);
    // No unseen entry is left, yet the answer is false, because an id without an entry does not
    // count as seen.
    EXPECT_FALSE(skins.IsAllSeen({"S1", "S9"}));
    EXPECT_TRUE(skins.IsHadSkin("S2"));
    EXPECT_FALSE(skins.IsHadSkin("S9"));
}

TEST(FloatingChestBoxInventoryTest, BoxesBySpot) {
    Floating_Chest_Box_Inventory boxes;
    // The same box can stand twice on one spot. Remove takes out one match, while RemoveAll clears
    // the spot and leaves the others, here spot 1, untouched.
    boxes.Add(0, 2);
    boxes.Add(0, 2);
    boxes.Add(1, 5);
    boxes.Remove(0, 2);
    EXPECT_TRUE(boxes.IsHadBox(0, 2));  // only the first was removed
    boxes.RemoveAll(0);
    EXPECT_FALSE(boxes.IsHadBox(0, 2));
    EXPECT_TRUE(boxes.IsHadBox(1, 5));
}

// Starts each test an hour before midnight UTC, so a short step of the clock crosses into a new
// date. The clock is shared by the whole process, so TearDown has to give the system one back.
class DailyRewardInventoryTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::UseFake(DateTime::FromCivil(2026, 3, 4, 23, 0, 0), false); }
    void TearDown() override { Clock::UseSystem(); }
    DailyRewardInventory daily;
};

TEST_F(DailyRewardInventoryTest, OneCollectionPerUtcDay) {
    // The shortcut skips the comparison of dates but still needs a stamp that reads: an empty or
    // garbled one gives false even with true passed.
    EXPECT_FALSE(daily.IsHadDailyRewardToCollectToday(true));  // no stamp yet
    daily.AddDailyReward("DD01", 30);
    EXPECT_EQ(daily.dt, "03/04/2026 23:00:00");
    EXPECT_FALSE(daily.IsHadDailyRewardToCollectToday(false));  // bought today
    EXPECT_TRUE(daily.IsHadDailyRewardToCollectToday(true));    // the developer shortcut

    // Only 90 minutes have passed, but the date has changed. The rule compares calendar days, not
    // 24 elapsed hours.
    Clock::SetFake(DateTime::FromCivil(2026, 3, 5, 0, 30, 0));
    EXPECT_TRUE(daily.IsHadDailyRewardToCollectToday(false));
    // Collecting moves the offer from day 1 to day 2 and stamps the new date, which closes the
    // rest of that day.
    daily.Collected();
    EXPECT_EQ(daily.GetData("DD01")->day, 2);
    EXPECT_FALSE(daily.IsHadDailyRewardToCollectToday(false));

    daily.dt = "garbage";
    EXPECT_FALSE(daily.IsHadDailyRewardToCollectToday(true));
    daily.dt = "03-01-2026 10_00_00";  // the file-name-safe form reads
    EXPECT_TRUE(daily.IsHadDailyRewardToCollectToday(false));
}

TEST_F(DailyRewardInventoryTest, RebuyAddsDaysAndTheLastDayRemovesTheEntry) {
    daily.AddDailyReward("DD01", 2);
    daily.AddDailyReward("DD02", 3);
    // Buying again extends maxDay from 2 to 3 and keeps the current day, so progress is not
    // restarted.
    daily.AddDailyReward("DD01", 1);
    EXPECT_EQ(daily.GetData("DD01")->maxDay, 3);
    EXPECT_EQ(daily.GetData("DD01")->day, 1);
    EXPECT_EQ(daily.GetCollectableDailyRewardsUID(), (Uids{"DD01", "DD02"}));
    // Collected does not check the date itself, so two calls on one day both count; callers ask
    // IsHadDailyRewardToCollectToday first. Day goes 1, 2, 3, and an entry is removed once it
    // reaches maxDay, here 3 for both offers.
    daily.Collected();
    daily.Collected();
    EXPECT_EQ(daily.GetData("DD01"), nullptr);
    EXPECT_EQ(daily.GetData("DD02"), nullptr);
    EXPECT_TRUE(daily.data.empty());
}

TEST_F(DailyRewardInventoryTest, AClockSetBackNeitherOffersADayNorMovesTheStampBack) {
    daily.AddDailyReward("DD01", 30);
    const std::string bought = daily.dt;
    Clock::SetFake(DateTime::FromCivil(2026, 3, 1, 9, 0, 0));
    EXPECT_FALSE(daily.IsHadDailyRewardToCollectToday(false));  // an earlier date is no later day
    // Both a purchase and a collection write the stamp, so both are tried under the earlier clock.
    // A stamp moved back to March 1 would open days that were already used.
    daily.AddDailyReward("DD02", 30);
    daily.Collected();  // the developer shortcut's collection
    EXPECT_EQ(daily.dt, bought);
    // Midnight itself belongs to the new day, one hour after the stamp of March 4, 23:00.
    Clock::SetFake(DateTime::FromCivil(2026, 3, 5, 0, 0, 0));
    EXPECT_TRUE(daily.IsHadDailyRewardToCollectToday(false));
}

TEST_F(DailyRewardInventoryTest, DaysBoughtNeitherOverflowNorGoBelowOne) {
    daily.AddDailyReward("DD01", 0);
    daily.AddDailyReward("DD01", -30);
    EXPECT_TRUE(daily.data.empty());
    EXPECT_TRUE(daily.dt.empty());  // nothing registered, nothing stamped
    // The sum of 4,000,000,000 does not fit an int, so maxDay stops at the largest int,
    // 2,147,483,647.
    daily.AddDailyReward("DD01", 2'000'000'000);
    daily.AddDailyReward("DD01", 2'000'000'000);
    EXPECT_EQ(daily.GetData("DD01")->maxDay, std::numeric_limits<int>::max());
    // An entry at its end in a hand-edited save goes at the next collection, without wrapping.
    daily.data.push_back({"DD02", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
    daily.Collected();
    EXPECT_EQ(daily.GetData("DD01")->day, 2);
    EXPECT_EQ(daily.GetData("DD02"), nullptr);
}

TEST_F(DailyRewardInventoryTest, ACollectionOfSomeOffersMovesOnlyThose) {
    daily.AddDailyReward("DD01", 3);
    daily.AddDailyReward("DD02", 2);
    // With a list of ids, DD02 goes from day 1 to 2, reaches its maxDay and is removed, while DD01
    // stays at day 1.
    daily.Collected({"DD02"});
    EXPECT_EQ(daily.GetData("DD01")->day, 1);
    EXPECT_EQ(daily.GetData("DD02"), nullptr);  // its second and last day
}

TEST(IAPCountdownInventoryTest, CountdownExpiresOnce) {
    IAPCountdownInventory countdowns;
    countdowns.Add("OF01", 2);
    countdowns.Add("OF01", 99);  // already counting: unchanged
    countdowns.Add("OF02", 0);   // never counts
    EXPECT_EQ(countdowns.GetCountdown("OF01")->timer, 2);
    // The timer goes 2, 1, 0 and the offer expires on reaching 0; a further call leaves it there
    // instead of going negative.
    countdowns.Countdown();
    EXPECT_FALSE(countdowns.GetCountdown("OF01")->isExpired);
    countdowns.Countdown();
    EXPECT_TRUE(countdowns.GetCountdown("OF01")->isExpired);
    countdowns.Countdown();
    EXPECT_EQ(countdowns.GetCountdown("OF01")->timer, 0);
    // OF02 has an entry with nothing to count, so a timer of 0 alone does not mean expired; read
    // isExpired instead.
    EXPECT_FALSE(countdowns.GetCountdown("OF02")->isExpired);
    EXPECT_EQ(countdowns.GetCountdown("OF03"), nullptr);
}

TEST(IAPBundleBoughtInventoryTest, BoughtOnce) {
    IAPBundleBoughtInventory bought;
    bought.AddBoughtBundle("BU01");
    bought.AddBoughtBundle("BU01");
    EXPECT_EQ(bought.data.size(), 1u);
    EXPECT_TRUE(bought.IsBoughtBundle("BU01"));
    EXPECT_FALSE(bought.IsBoughtBundle("BU02"));
}

TEST(IAPOfflineCatalogInventoryTest, FirstSeenPriceStays) {
    IAPOfflineCatalogInventory catalog;
    catalog.UpdateSku({"tideway_a", "A", "$1.99", 1.99L});
    // A known sku is left as it is, price text included, so a later price does not replace the
    // stored one.
    catalog.UpdateSku({"tideway_a", "A", "$2.99", 2.99L});
    ASSERT_EQ(catalog.datas.size(), 1u);
    EXPECT_EQ(catalog.GetSku("tideway_a")->localizedPriceString, "$1.99");
    EXPECT_EQ(catalog.GetSku("tideway_b"), nullptr);
}

TEST(UnseenInventoryTest, Markers) {
    UnseenInventory unseen;
    auto& list = unseen.notificationsIAP;
    list.AddAndSeen("OF01");  // absent: adds nothing
    EXPECT_FALSE(list.IsHad("OF01"));
    list.Add("OF01");
    list.Add("OF02");
    EXPECT_TRUE(list.IsSeenAble("OF01"));
    // OF09 has no entry: marking it as seen is ignored, and the IsAllSeen check below is false
    // because of it.
    list.Seen({"OF01", "OF09"});
    list.Add("OF01");  // still one entry, still seen
    EXPECT_EQ(list.datas.size(), 2u);
    EXPECT_TRUE(list.IsSeen("OF01"));
    EXPECT_EQ(list.GetUnseenCount(), 1);
    EXPECT_FALSE(list.IsAllSeen({"OF01", "OF09"}));
    EXPECT_TRUE(list.IsAllSeen({}));
    list.SeenAll();
    EXPECT_EQ(list.GetUnseenCount(), 0);
    list.Add("OF03");
    EXPECT_EQ(list.GetUnseenCount(), 1);
    // Each list keeps its own markers, so the changes above do not reach the coin booster list.
    EXPECT_EQ(unseen.notificationsCoinBooster.GetUnseenCount(), 0);

    auto& forced = unseen.forceShowIAPInfoData;
    EXPECT_FALSE(forced.IsSeen("OF01"));
    // In this list being present is the mark: Add alone makes IsSeen true, with no separate Seen
    // step.
    forced.Add("OF01");
    forced.Add("OF01");
    EXPECT_TRUE(forced.IsSeen("OF01"));
    EXPECT_EQ(forced.datas.size(), 1u);
}

TEST(TimedEventsSaveTest, NewEventDefaultsAndFileText) {
    // The destructor restores the system clock even when a failed ASSERT leaves the test early. It
    // must be set before the events are made, since a new event takes its start from the clock.
    struct FakeClock {
        FakeClock() { Clock::UseFake(DateTime::FromCivil(2041, 1, 2, 3, 4, 5), false); }
        ~FakeClock() { Clock::UseSystem(); }
    } clock;
    TimedEventsSave events;
    events.allEvents.emplace_back();
    // Compares the whole text, so renaming or reordering a field, or changing a default, fails
    // here. The start lies beyond 2,147,483,647 and so needs more than a signed 32-bit field.
    EXPECT_EQ(engine::RecordJson::ToText(events),
              R"({"allEvents":[{"eventTitle":"Event Title","repeating":true,"days":0,"hours":0,"minutes":0,)"
              R"("completed":false,"eventStartUnix":2240708645}]})");

    // An entry read without a start starts now.
    TimedEventsSave read;
    ASSERT_TRUE(
        engine::RecordJson::OverwriteFromText(read, R"({"allEvents":[{"eventTitle":"Fair","days":1}]})"));
    ASSERT_EQ(read.allEvents.size(), 1u);
    EXPECT_EQ(read.allEvents[0].eventTitle, "Fair");
    EXPECT_EQ(read.allEvents[0].days, 1);
    EXPECT_EQ(read.allEvents[0].eventStartUnix, 2240708645);
}

TEST(SaveDateTimeTest, WrittenInvariantReadLeniently) {
    // Day 23 cannot be a month, so a mix-up of day and month cannot go unnoticed; the same date
    // written day first is refused below.
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 9, 53, 33);
    EXPECT_EQ(SaveDateTime::ToText(t), "12/23/2026 09:53:33");
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"12/23/2026 09:53:33", true},
        {"12-23-2026 09_53_33", true},
        {"2026-12-23T09:53:33Z", true},
        {"12/23/2026 9:53:33 AM", true},
        {"", false},
        {"23/12/2026 09:53:33", false},
        {"yesterday", false},
    };
    for (const Case& c : cases) {
        DateTime out;
        // The case text is added to the message to name the failing row, and the parsed value is
        // compared only where parsing should succeed.
        EXPECT_EQ(SaveDateTime::TryParse(c.text, out), c.reads) << c.text;
        if (c.reads) {
            EXPECT_EQ(out, t) << c.text;
        }
    }
}

}  // namespace
