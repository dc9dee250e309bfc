/*
 * Runs the save store through saving, loading, clearing and its query methods, mostly against the
 * preference entry "isleopolis", and compares the whole record as text where checking single
 * fields could miss a loss. The fixture supplies the store, a captured log and a known time of
 * day. A Save that should write needs Ready() or isReadyToSave first, while Load works without
 * either. To imitate a new process a test loads into a second PlayerSave or reopens the
 * preferences, so that only stored data can come back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTimeText.h"
#include "engine/Engine.h"
#include "engine/Record.h"
#include "tests/save/SaveFixture.h"

using engine::PlayerPrefs;
namespace {

// GoogleTest builds a new fixture object for each test, so every test sets up for itself the
// record contents it relies on.
class PlayerSaveTest : public isle_test::SaveFixture {};

// The record with each field at its default, in the order of writing. It is compared as one
// string, so adding, renaming or moving a saved field means changing it here too. saveVersion is
// empty because a new record has none until Load fills it in.
const char* const kNewRecordText =
    R"({"isTutorialSuccess":false,"saveVersion":"",)"
    R"("softCurrency":{"value":0.0,"notation":0},"hardCurrency":{"value":0.0,"notation":0},)"
    R"("prestigeCurrency":{"value":0.0,"notation":0},"heartCurrency":{"value":0.0,"notation":0},)"
    R"("inventorySaveStructures":{"data":[]},)"
    R"("experience":{"currentExp":{"value":0.0,"notation":0},"lv":0,"isGetReward":false},)"
    R"("prestigeCount":0,"taskSave":{"taskFinish":[]},"coinCollect":{"value":0.0,"notation":0},)"
    R"("dtOnQuit":"","dtOnAwayCounted":"","dtOnStartGame":"","dtOnParkLevelUp":"","isShowPrestigeSuccessful":false,)"
    R"("coinBoosterInventory":{"data":[]},"floatingChestBoxInventory":{"data":[]},)"
    R"("floatingBoxRewardOrder":0,"emojiRewardOrder":0,"floatingChestBoxTimePass":0.0,)"
    R"("questInventory":{"data":[],"tutorialData":[],)"
    R"("currentQuest":{"uid":"","progress":{"value":0.0,"notation":0}},"lastSequenceQuest":0,)"
    R"("lastQuest_UID":"","isMainMenuNotificationSeen":false,"delayTimer":0.0,"isCollectReward":false},)"
    R"("rewardedVideoEmojiTimePass":0.0,"skinsInventory":{"m_skin":[]},"heartEmojiTimePass":0.0,)"
    R"("iapCountdownInventory":{"datas":[]},"dailyRewardInventory":{"dt":"","data":[]},)"
    R"("iapBundleBoughtInventory":{"data":[]},)"
    R"("unseenInventory":{"notificationsCoinBooster":{"datas":[]},"notificationsIAP":{"datas":[]},)"
    R"("forceShowIAPInfoData":{"datas":[]}},"iapOfflineCatalogInventory":{"datas":[]},)"
    R"("iapPurchaseInventory":{"pending":[],"granted":[]}})";

// Save stores exactly this text, as a test below checks, so it can stand for the stored form
// without a save.
std::string Text(PlayerSave::PlayerData& data) {
    return engine::RecordJson::ToText(data);
}

// Something in every part of the record.
void FillMidGame(PlayerSave::PlayerData& d) {
    // The values set here differ from the defaults, so a part that is not written or not read back
    // changes the text and fails the round trip.
    d.isTutorialSuccess = true;
    d.saveVersion = "1.0";
    d.softCurrency.Earn(SuperBigFloat(12.5f, 2), true);
    d.hardCurrency.Earn(40.0f);
    d.prestigeCurrency.Earn(3.0f);
    d.heartCurrency.Earn(9.0f);
    d.inventorySaveStructures.AddFirstStructureSaveData("BR00", 1);
    d.inventorySaveStructures.AddFirstStructureSaveData("ST01", 12);
    d.experience.UpdateExpSave(SuperBigFloat(3.25f, 1), 7, true);
    d.prestigeCount = 2;
    d.taskSave.UpdateTaskProgress("AC0001", 3);
    d.coinCollect.Add(SuperBigFloat(77));
    d.dtOnParkLevelUp = "03/01/2026 10:00:00";
    d.coinBoosterInventory.AddBooster("BC00", 600, 1800);
    d.floatingChestBoxInventory.Add(0, 4);
    d.floatingBoxRewardOrder = 5;
    d.emojiRewardOrder = 6;
    // 12.5, like 1.25 and 2.5 below, is exact in binary floating point, so no rounding digits get
    // into the text.
    d.floatingChestBoxTimePass = 12.5f;
    d.questInventory.NewQuest("Q01", "Tutorial");
    d.rewardedVideoEmojiTimePass = 1.25f;
    d.skinsInventory.UnlockSkin("ST0101");
    d.heartEmojiTimePass = 2.5f;
    d.iapCountdownInventory.Add("OF01", 3600);
    d.dailyRewardInventory.AddDailyReward("DD01", 30);
    d.iapBundleBoughtInventory.AddBoughtBundle("BU01");
    d.unseenInventory.notificationsIAP.Add("OF01");
    // The numeric price is not part of the text, so a round trip compared by text still matches
    // although the price comes back as 0.
    d.iapOfflineCatalogInventory.UpdateSku({"tideway_gems_1", "Gems", "$0.99", 0.99L});
}

TEST_F(PlayerSaveTest, NewRecordIsWrittenFieldByFieldInOrder) {
    EXPECT_EQ(Text(store.data), kNewRecordText);
}

// Goes through the side effects of Save one by one: stored entry, event, quit time, generated name
// and log. The check for readiness has to come before all of them.
TEST_F(PlayerSaveTest, SaveBeforeTheWorldIsReadyDoesNothing) {
    int saved = 0;
    int callbacks = 0;
    store.onSaved.Add([&](PlayerSave::PlayerData&) { ++saved; });
    // With false the quit time would be stamped if the save went ahead, so an empty dtOnQuit below
    // shows that it stopped early.
    store.Save(false, [&] { ++callbacks; });
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis"));
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(store.data.dtOnQuit.empty());
    EXPECT_TRUE(store.saveName.empty());
    EXPECT_TRUE(log.lines().empty());

    // The refused save did not keep its callback either.
    Ready();
    // This call passes no callback. Had the refused save stored its own, it would run now and
    // callbacks would be 1.
    store.Save();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(PlayerSaveTest, SaveWritesTheRecordTellsAndRunsTheCallbackOnce) {
    Ready();
    int callbacks = 0;
    PlayerSave::PlayerData* told = nullptr;
    // The listener keeps the address it is given, to show that it receives the store's live record
    // and not a copy.
    store.onSaved.Add([&](PlayerSave::PlayerData& d) { told = &d; });
    store.Save(true, [&] { ++callbacks; });
    EXPECT_EQ(told, &store.data);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), Text(store.data));
    EXPECT_TRUE(log.Contains("PlayerSave >> Saved"));

    // The count stays at 1 because a callback belongs to the one Save it was passed to.
    store.Save(true);
    EXPECT_EQ(callbacks, 1);

    // Flushed: a new process finds it.
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), Text(store.data));
}

TEST_F(PlayerSaveTest, QuitTimeIsRenewedOnlyOnceOfflineEarningsAreCollected) {
    Ready();
    const std::string old = "01/02/2026 03:04:05";
    const std::string now = "03/04/2026 05:06:07";
    // before and after are dtOnQuit around the save, collected is the store's flag and noDateTime
    // is the argument of Save. The time is stamped when noDateTime is false and either before is
    // empty or collected is true.
    struct Case {
        std::string before;
        bool collected;
        bool noDateTime;
        std::string after;
    } cases[] = {
        {"", false, false, now},   // none yet: stamped
        {old, false, false, old},  // earnings still due: the old time stays
        {old, true, false, now},   // collected: every save renews it
        {"", false, true, ""},     // Save(true) never touches it
        {old, true, true, old},
    };
    for (const Case& c : cases) {
        // The same store serves all the cases and Save may have changed dtOnQuit, so both inputs
        // are set again on each pass.
        store.data.dtOnQuit = c.before;
        store.isCollectedOfflineIdleEarn = c.collected;
        store.Save(c.noDateTime);
        EXPECT_EQ(store.data.dtOnQuit, c.after) << c.before << " " << c.collected << " " << c.noDateTime;
    }
}

TEST_F(PlayerSaveTest, GeneratedSaveNameIsASafeFileName) {
    Ready();
    store.Save();
    // The name is built from the current culture's short date, month first here: 3/4/2026 turns
    // into 3-4-2026 because slashes cannot stay in a file name.
    EXPECT_EQ(store.saveName, "NewSave_3-4-2026");
    EXPECT_TRUE(log.Contains("Save name empty, Auto generating name"));

    // A given name is kept.
    log.Clear();
    store.Save();
    EXPECT_FALSE(log.Contains("Save name empty, Auto generating name"));

    // A name is generated only when there is none, so it is emptied to make the next save build
    // one. The German date puts the day first and its dots are kept.
    store.saveName.clear();
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    store.Save();
    EXPECT_EQ(store.saveName, "NewSave_04.03.2026");
}

TEST(PlayerSaveNameTest, UnsafeCharactersBecomeDashes) {
    // Replacement goes by character, not by byte: each three-byte UTF-8 character below gives a
    // single dash. Dots stay within a longer name, but ".." alone becomes "--", since it would
    // otherwise mean the parent folder.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"NewSave_3/4/2026", "NewSave_3-4-2026"},
        {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
        {"two words\tand\nlines", "two-words-and-lines"},
        {"../../etc/passwd", "..-..-etc-passwd"},
        {"..", "--"},
        {"2026\xE5\xB9\xB4"
         "3\xE6\x9C\x88",
         "2026-3-"},  // one dash per character
        {"\xE2\x80\x8F"
         "04/03/2026",
         "-04-03-2026"},  // a right-to-left mark
        {"slot_1.json", "slot_1.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerSave::SafeFileName(c.in), c.out) << c.in;
}

TEST_F(PlayerSaveTest, FreshInstallLoadsTheDefaultRecord) {
    int loaded = 0;
    store.onLoaded.Add([&](PlayerSave::PlayerData& d) {
        ++loaded;
        // The version is filled in before the listeners run, so they never see the empty one of a
        // new record.
        EXPECT_EQ(d.saveVersion, "1.0");
    });
    // Nothing is stored, so Load returns false, yet onLoaded still fires once. Listeners must not
    // take the event as a sign that a save was found.
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("PlayerSave >> Load failed"));
    EXPECT_FALSE(log.Contains("PlayerSave >> Loaded"));
    // Load has set this one field, so it is emptied again to compare all the others with the
    // defaults.
    store.data.saveVersion.clear();
    EXPECT_EQ(Text(store.data), kNewRecordText);
}

TEST_F(PlayerSaveTest, SaveAndLoadRoundTripEveryPart) {
    Ready();
    FillMidGame(store.data);
    store.Save(true);
    // Taken after the save, so that anything Save changes in the record is part of the expected
    // text as well.
    const std::string saved = Text(store.data);

    // A second store starts from the defaults, so equal texts can only come from what was stored.
    PlayerSave other;
    int loaded = 0;
    other.onLoaded.Add([&](PlayerSave::PlayerData&) { ++loaded; });
    EXPECT_TRUE(other.Load());
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("PlayerSave >> Loaded"));
    EXPECT_EQ(Text(other.data), saved);
}

TEST_F(PlayerSaveTest, LoadKeepsAVersionThatIsThereAndDoesNotMigrate) {
    // The version is filled in only when it is empty. An older one such as "0.9" stays as stored,
    // and no field is converted because of it.
    PlayerPrefs::SetString("isleopolis", R"({"saveVersion":"0.9","prestigeCount":4})");
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.data.saveVersion, "0.9");
    EXPECT_EQ(store.data.prestigeCount, 4);
}

TEST_F(PlayerSaveTest, LoadedAmountsAreNormalised) {
    // One step of notation is a factor of 1000. 2500 at notation 0 becomes 2.5 at 1, and 0.5 at
    // notation 2 becomes 500 at 1.
    PlayerPrefs::SetString("isleopolis", R"({"hardCurrency":{"value":2500.0,"notation":0},)"
                                         R"("experience":{"currentExp":{"value":0.5,"notation":2}}})");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.data.hardCurrency.value, 2.5f);
    EXPECT_EQ(store.data.hardCurrency.notation, 1);
    EXPECT_EQ(store.data.experience.currentExp.value, 500);
    EXPECT_EQ(store.data.experience.currentExp.notation, 1);
    // So the wallet compares right: 2500 gems cover 2000.
    EXPECT_TRUE(store.data.hardCurrency.Spend(SuperBigFloat(2000)));
}

TEST_F(PlayerSaveTest, LoadOverwritesOnlyTheFieldsInTheText) {
    store.data.emojiRewardOrder = 3;
    store.data.skinsInventory.UnlockSkin("X00");
    // A key missing from the text leaves its field alone, so emojiRewardOrder stays 3. A list that
    // is present replaces the old one, so the empty m_skin removes "X00". The unknown key "future"
    // is skipped. Loading into a used record therefore mixes old and new values unless it is
    // cleared first.
    PlayerPrefs::SetString("isleopolis", R"({"prestigeCount":4,"skinsInventory":{"m_skin":[]},"future":1})");
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.data.prestigeCount, 4);
    EXPECT_EQ(store.data.emojiRewardOrder, 3);
    EXPECT_TRUE(store.data.skinsInventory.m_skin.empty());
}

TEST_F(PlayerSaveTest, BalanceListenersSurviveClearAndLoad) {
    // Listeners hang on the balance objects inside the record. ClearRecord and Load must change
    // these objects in place, because swapping in new ones would drop the listeners and leave
    // these pointers dangling.
    Currency* const coins = &store.data.softCurrency;
    SuperBigFloat* const collected = &store.data.coinCollect;
    int coinEvents = 0;
    int collectEvents = 0;
    coins->onChangeValue.Add(
        [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++coinEvents; });
    collected->onChangeValue.Add(
        [&](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) { ++collectEvents; });

    store.GiveMeSoftCurrency(SuperBigFloat(50));
    EXPECT_EQ(coinEvents, 1);
    // The amount is still added, giving 100 in all, but no listener is told.
    store.GiveMeSoftCurrency(SuperBigFloat(50), true);  // silent
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(coins->value, 100);

    store.ClearRecord();
    EXPECT_EQ(&store.data.softCurrency, coins);
    EXPECT_EQ(coins->value, 0);
    EXPECT_EQ(coins->notation, 0);
    EXPECT_EQ(coinEvents, 1);  // cleared without telling

    PlayerPrefs::SetString(
        "isleopolis",
        R"({"softCurrency":{"value":2.5,"notation":2},"coinCollect":{"value":9.0,"notation":0}})");
    // Loading sets both balances without an event, so listeners that show a balance have to
    // refresh on onLoaded.
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(coins->value, 2.5f);
    EXPECT_EQ(coins->notation, 2);
    EXPECT_EQ(collected->value, 9);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(collectEvents, 0);

    // 1 at notation 2 added to 2.5 at notation 2 gives 3.5. The second event proves that the
    // listener is still attached after the clear and the load.
    store.GiveMeSoftCurrency(SuperBigFloat(1, 2));
    EXPECT_EQ(coinEvents, 2);
    EXPECT_EQ(coins->value, 3.5f);
    EXPECT_EQ(&store.GetTaskCoinCollected(), collected);
}

TEST_F(PlayerSaveTest, GiveMeGoesToEachBalance) {
    // Four different amounts, so that a method paying into the wrong balance is noticed.
    store.GiveMeSoftCurrency(SuperBigFloat(1));
    store.GiveMeHardCurrency(SuperBigFloat(2));
    store.GiveMePrestigeCurrency(SuperBigFloat(3));
    store.GiveMeHeartCurrency(SuperBigFloat(4), true);
    EXPECT_EQ(store.data.softCurrency.value, 1);
    EXPECT_EQ(store.data.hardCurrency.value, 2);
    EXPECT_EQ(store.data.prestigeCurrency.value, 3);
    EXPECT_EQ(store.data.heartCurrency.value, 4);
}

TEST_F(PlayerSaveTest, ClearRecordStartsANewGameAndRunsItsCallbackOnce) {
    Ready();
    FillMidGame(store.data);
    store.saveName = "slot";
    store.isCollectedOfflineIdleEarn = true;
    store.data.saveVersion = "1.0";
    // These fields are left at their defaults by FillMidGame and are set by hand, so that clearing
    // them is tested too.
    store.data.dtOnQuit = store.data.dtOnStartGame = "03/04/2026 05:06:07";
    store.data.isShowPrestigeSuccessful = true;
    int callbacks = 0;
    store.ClearRecord([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Text(store.data), kNewRecordText);
    // Clearing also withdraws readiness, so a Save right after it is refused until the flag is set
    // again.
    EXPECT_FALSE(store.isReadyToSave);
    EXPECT_FALSE(store.isCollectedOfflineIdleEarn);
    EXPECT_TRUE(store.saveName.empty());
    // A second clear without a callback shows that the first one was not kept.
    store.ClearRecord();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PlayerSaveTest, DeleteSaveErasesOnlyTheSavesEntriesAndClears) {
    Ready();
    FillMidGame(store.data);
    store.Save();
    // The second save moves the first text to "isleopolis.bak", which gives DeleteSave a backup to
    // erase.
    store.Save();  // a backup too
    PlayerPrefs::SetString("isleopolis.corrupt", "{");
    PlayerPrefs::SetInt("volume", 3);
    PlayerPrefs::Save();
    store.DeleteSave();
    // This line is about the save file. Preference mode has none, but the entries are erased all
    // the same.
    EXPECT_TRUE(log.Contains("Save do not exist"));
    EXPECT_EQ(Text(store.data), kNewRecordText);
    // Reopening shows that DeleteSave flushed the removals itself, as nothing here calls
    // PlayerPrefs::Save after it.
    ReopenPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis"));
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis.bak"));
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis.corrupt"));
    // The settings (and the store's ledger of purchases) are not the save's.
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);
}

TEST_F(PlayerSaveTest, AddAttactionPutsTheFirstRideAtLevelOne) {
    // With no level given, the first ride of an empty park starts at 1 and a later one at 0.
    store.AddAttaction("BR00");
    store.AddAttaction("ST01");
    store.AddAttaction("ST02", 4);
    store.AddAttaction("ST01", 9);  // already there: unchanged
    const auto& rides = store.data.inventorySaveStructures.data;
    ASSERT_EQ(rides.size(), 3u);
    EXPECT_EQ(rides[0].lv, 1);
    EXPECT_EQ(rides[1].lv, 0);
    // The default skin is the ride's ID followed by "00".
    EXPECT_EQ(rides[1].skins_uid, "ST0100");
    EXPECT_EQ(rides[2].lv, 4);
    EXPECT_EQ(store.GetTaskStructureCount(), 3);
    // Each ride adds its level minus one, so a ride at level 0 counts as -1 and the sum here is 2.
    EXPECT_EQ(store.GetTaskUpgradeCount(), 0 + -1 + 3);
}

TEST_F(PlayerSaveTest, TaskQueriesReadTheRecord) {
    store.data.experience.lv = 6;
    store.data.coinBoosterInventory.AddBooster("BC00", 10, 100);
    store.data.coinBoosterInventory.AddBooster("BC01", 0, 5);
    // A booster that is cooling down stays in the list but is not counted, so two entries give a
    // count of 1.
    store.data.coinBoosterInventory.data[1].isCooldown = true;
    EXPECT_EQ(store.GetTaskParkLevel(), 6);
    EXPECT_EQ(store.GetBoosterCount(), 1);
    store.AddIAPDailyRewards("DD01", 30);
    ASSERT_NE(store.data.dailyRewardInventory.GetData("DD01"), nullptr);
    EXPECT_EQ(store.data.dailyRewardInventory.GetData("DD01")->maxDay, 30);
}

TEST_F(PlayerSaveTest, PlayTimeTexts) {
    // A null log line means that the case must log nothing at all.
    struct Case {
        std::string stored;
        std::string total;
        std::string levelUp;
        const char* totalLine;
        const char* levelUpLine;
    } cases[] = {
        {"", "0", "0", "(GetTotalPlayTime)No save data", "(GetTimeParkLevelUp)No save data"},
        {"not a date", "0", "0", "(GetTotalPlayTime)Error DateTime", "(GetTimeParkLevelUp)Error DateTime"},
        {"03/04/2026 05:04:37", "90", "90", nullptr, nullptr},
        {"03-04-2026 05_04_37", "90", "90", nullptr, nullptr},  // the file-name-safe form
        {"03/03/2026 05:06:07", "86400", "86400", nullptr, nullptr},
    };
    // The time is now 05:06:07.75, so a start at 05:04:37 is 90.75 seconds ago and must read "90".
    engine::Clock::SetFake(isle_test::FixtureNow().AddSeconds(0.75));  // truncated, not rounded
    for (const Case& c : cases) {
        log.Clear();
        store.data.dtOnStartGame = c.stored;
        store.data.dtOnParkLevelUp = c.stored;
        EXPECT_EQ(store.GetTotalPlayTime(), c.total) << c.stored;
        EXPECT_EQ(store.GetTimeParkLevelUp(), c.levelUp) << c.stored;
        if (c.totalLine) {
            EXPECT_TRUE(log.Contains(c.totalLine)) << c.stored;
            EXPECT_TRUE(log.Contains(c.levelUpLine)) << c.stored;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.stored;
        }
    }
}

TEST_F(PlayerSaveTest, PlayTimeFallsBackToTheTimeSinceStartup) {
    // Creating the engine is enough for the store to find it; it is not passed in. The ticks add
    // up to 3.75 seconds, which is cut to "3".
    engine::Engine engine;
    engine.Tick(2.0f);
    engine.Tick(1.75f);
    store.data.dtOnStartGame = "";
    EXPECT_EQ(store.GetTotalPlayTime(), "3");
    // Month 13 does not parse, and an unreadable start time falls back just as an empty one does.
    store.data.dtOnStartGame = "13/45/2026 99:00:00";
    EXPECT_EQ(store.GetTotalPlayTime(), "3");
    // The level-up time has no such fallback: without a stored date it stays "0" even while an
    // engine runs.
    EXPECT_EQ(store.GetTimeParkLevelUp(), "0");
}

TEST_F(PlayerSaveTest, CurrentQuestIsWrittenTwiceAndReadBackAsTwoEqualEntries) {
    Ready();
    QuestInventory& q = store.data.questInventory;
    q.NewQuest("Q01", "Tutorial");
    // Progress is added through currentQuest only, yet the entries in both lists must be saved
    // with 5 as well.
    q.currentQuest.progress.Add(SuperBigFloat(5));
    store.Save(true);

    PlayerSave other;
    ASSERT_TRUE(other.Load());
    QuestInventory& loaded = other.data.questInventory;
    ASSERT_EQ(loaded.data.size(), 1u);
    ASSERT_EQ(loaded.tutorialData.size(), 1u);
    EXPECT_EQ(loaded.data[0].uid, "Q01");
    EXPECT_EQ(loaded.data[0].progress.value, 5);
    EXPECT_EQ(loaded.tutorialData[0].progress.value, 5);
    EXPECT_EQ(loaded.currentQuest.progress.value, 5);

    // Separate entries now: the current quest moves on alone.
    loaded.currentQuest.progress.Add(SuperBigFloat(1));
    // This store was only loaded, and without the flag Save would return before touching the
    // record, leaving the check below without meaning.
    other.isReadyToSave = true;
    other.Save(true);
    EXPECT_EQ(loaded.data[0].progress.value, 5);
    EXPECT_EQ(loaded.currentQuest.progress.value, 6);
}

TEST_F(PlayerSaveTest, OfflineCatalogPriceIsNotSaved) {
    Ready();
    store.data.iapOfflineCatalogInventory.UpdateSku({"tideway_gems_1", "Gems", "$0.99", 0.99L});
    store.Save(true);
    const std::string text = PlayerPrefs::GetString("isleopolis");
    // The closing brace right after the price text shows that no further field follows it.
    EXPECT_NE(text.find(R"({"sku":"tideway_gems_1","localizedTitle":"Gems","localizedPriceString":"$0.99"})"),
              std::string::npos);
    // The quote and colon are part of the search, since "localizedPrice" alone would also match
    // localizedPriceString.
    EXPECT_EQ(text.find("localizedPrice\":"), std::string::npos);

    PlayerSave other;
    ASSERT_TRUE(other.Load());
    ASSERT_EQ(other.data.iapOfflineCatalogInventory.datas.size(), 1u);
    EXPECT_EQ(other.data.iapOfflineCatalogInventory.datas[0].localizedPrice, 0);
    EXPECT_EQ(other.data.iapOfflineCatalogInventory.datas[0].localizedPriceString, "$0.99");
}

TEST_F(PlayerSaveTest, StructureWithoutRecordIsWrittenWithAnEmptySkin) {
    // Updating an ID that is not in the list adds an entry for it, but without the default skin
    // that AddAttaction gives.
    store.data.inventorySaveStructures.UpdateStructureSaveData("ST05", 2);
    EXPECT_NE(Text(store.data).find(R"({"uniqueID":"ST05","lv":2,"skins_uid":""})"), std::string::npos);
}

}  // namespace
