/*
 * Runs the spreadsheet import over a small in-memory book and checks what ends up in the database,
 * the game data, the problem list and the log. A test takes the complete book, edits cells by
 * position to set up one situation, and has it turned into the sparse cell lists that the import
 * reads. The fixture builds new records before an import, so nothing written by an earlier one can
 * be mistaken for a result. The records start with values the book does not contain, which is how
 * the tests tell a table that was filled from one that was left alone.
 */
#include "data/GoogleDataSync.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Debug.h"

namespace {

using Table = std::vector<std::vector<std::string>>;
using Book = std::map<std::string, Table>;

// Worksheets from tables of texts; row 1 is the header, "" leaves a cell out.
std::vector<platform::SpreadsheetWorksheet> Worksheets(const Book& book) {
    std::vector<platform::SpreadsheetWorksheet> out;
    // A map iterates by key, so the worksheets come out sorted by title and not in the order a
    // test filled them in.
    for (const auto& [title, table] : book) {
        platform::SpreadsheetWorksheet ws;
        ws.title = title;
        // Table indices start at 0 and sheet positions at 1: table[1][2] becomes the cell at row
        // 2, column 3. The inner loop uses the row's own length, so rows may be shorter than the
        // header.
        for (size_t r = 0; r < table.size(); ++r)
            for (size_t c = 0; c < table[r].size(); ++c)
                if (!table[r][c].empty())
                    ws.cells.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, table[r][c]});
        out.push_back(std::move(ws));
    }
    return out;
}

// Gives the keys one shared value, since most tests need them just to be present; a missing key
// stops the import.
Table OtherData() {
    Table t{{"Key", "Value"}};
    for (const char* key : {"visitorSpeed",
                            "boatSpeed",
                            "pierTransferCoolDown",
                            "StructureConsumeCoolDown",
                            "StructureReleaseCoolDown",
                            "structureTapBoostMultiplier",
                            "boatTapBoostMultiplier",
                            "piersTapBoostVisitorMultiplier",
                            "tapBoostTimer",
                            "idleMultiplier",
                            "maxHourIdleEarn",
                            "pierConsumeCooldown",
                            "structureBoosterMultiplier",
                            "pierBoosterMultiplier",
                            "visitorBoosterMultiplier",
                            "normalEmojiChance",
                            "videoEmojiAppearTimer",
                            "floatingBoxAppearTimer",
                            "questDelayTimer",
                            "normalEmojiCoinReward",
                            "heartEmojiAppearTimer"})
        t.push_back({key, "1.5"});
    // Row 0 is the header, so t[1] is the first key. Its value differs from the others so that a
    // test can tell whether the field was filled from its own row.
    t[1][1] = "2.25";  // visitorSpeed
    return t;
}

// Every worksheet the import needs, small.
Book SmallBook() {
    // Tests address these rows and columns by index, such as ["QuestData"][2][7] for the Type of
    // QT02. A row or column inserted in the middle shifts those edits to other cells and changes
    // the row numbers in the expected problem texts; append instead.
    Book book;
    book["StructureList"] = {{"UniqueID", "StructureName", "Description"},
                             {"ST00", "Teacups", "Spin"},
                             {"ST01", "Carousel", "Round"},
                             {"PM00", "Golden Wheel", "Premium"}};
    // The three ride sheets share this header, and the title of a ride's sheet is its UniqueID
    // from StructureList.
    const std::vector<std::string> levelHeader = {
        "Level",    "UpgradeCost", "UpgradeCost_Gem", "TicketPrice",          "BoosterAdj",
        "Capacity", "Duration",    "QueueCount",      "LevelTargetGemReward", "UnloadFrequency"};
    // The second cost has 13 digits, a leading 1 and four groups of three, and is expected at
    // notation 4. The gem cost is left empty in both rows, for the check that an empty cost reads
    // as 0.
    book["ST00"] = {levelHeader,
                    {"1", "10", "", "2.5", "1", "4", "6", "6", "0", ""},
                    {"2", "1234567890123", "", "3", "1", "4", "6", "6", "2", ""}};
    book["ST01"] = {levelHeader, {"1", "140", "", "30", "1", "3", "8", "6", "0", ""}};
    // The reverse of the other two rides: UpgradeCost is empty and UpgradeCost_Gem filled, which
    // is what the test expects to make IsHardCurrencyCost() true.
    book["PM00"] = {levelHeader,
                    {"1", "", "250", "300000", "1", "8", "16", "12", "0", ""},
                    {"2", "", "5", "336000", "1", "8", "16", "12", "3", ""}};
    book["OtherData"] = OtherData();
    // "Passive" appears twice with different numbers, 2 every 10 and 3 every 12, so the result
    // shows which row was taken.
    book["Experience"] = {{"Experience_Source", "Amount", "Frequency_In_Sec"},
                          {"Passive", "2", "10"},
                          {"guest enters park", "1", ""},
                          {"Passive", "3", "12"}};
    // World_ID stands in the first row of a world's block and the blank rows below belong to it,
    // so World01 has three levels. The World02 row would add a fourth level if it were read. ST01
    // is a reward at levels 2 and 3, once in each reward column.
    book["ParkLevelData"] = {{"World_ID", "ParkLevel", "Experience_Needed", "RewardType_1", "RewardVar_1",
                              "RewardType_2", "RewardVar_2", "Coin_Quantity", "Gem_Quantity"},
                             {"World01", "1", "0", "Structure", "ST00", "", "", "250", "0"},
                             {"", "2", "160", "Structure", "ST01", "", "", "300", "5"},
                             {"", "3", "340", "", "", "Structure", "ST01", "1400", "5"},
                             {"World02", "1", "0", "Structure", "ST00", "", "", "999", "0"}};
    book["PrestigeLevelData"] = {{"World_ID", "PrestigeLevel", "PrestigeCost", "ShowLevelRequirement",
                                  "ParkLevelRequirement", "TicketMultiplier", "RewardType_1", "RewardVar_1"},
                                 {"World01", "1", "5e13", "18", "20", "2", "Prestige", "10"},
                                 {"", "2", "2e15", "20", "23", "3", "Prestige", "15"}};
    // Two kinds of blank are covered: ranks 2 and 3 of T1 leave out group, identifier and
    // description, while T2 leaves out the group alone. All four rows belong to one group.
    book["Tasks"] = {
        {"TaskGroup", "UniqueID", "Description", "Rank", "Quantity", "Coin_Quantity", "Gem_Quantity"},
        {"Achievement", "T1", "Own {[Quantity]} rides", "1", "2", "100", "5"},
        {"", "", "", "2", "4", "500", "5"},
        {"", "", "", "3", "6", "900", "10"},
        {"", "T2", "Reach level {[Quantity]}", "1", "3", "300", "5"}};
    // "gem" is deliberately no reward name here. It is expected to fall back to coins without a
    // problem being reported, unlike the quest rewards, where an unknown name stops the import.
    book["EmojiReward"] = {{"Reward_Type", "Reward_Amount", "Reward_Amount_Ads"},
                           {"hardCurrency", "0", "3"},
                           {"gem", "2", "0"},
                           {"coinBooster", "0", "2"}};
    book["ChestReward"] = {{"Reward_Type", "Reward_Amount", "Reward_Amount_Ads"}, {"speedBooster", "1", "0"}};
    // The rows fill the game's boosters by position, so there may be no more of them than Records
    // creates, which is two.
    book["BoosterData"] = {
        {"Booster_UID", "Booster_Type", "Booster_Usage", "Booster_Multiplier", "Booster_Duration"},
        {"BS00", "Speed", "LevelUp", "2", "30"},
        {"BC00", "Coin", "Video", "2", "1800"}};
    // QT02 carries a ride in Parameter2, which is checked against the rides; QT01 leaves it empty,
    // and that is accepted.
    book["QuestData"] = {{"Group", "UniqueID", "Name", "Description", "Difficulty", "StartExp", "EndExp",
                          "Type", "Parameter1", "Parameter2", "Reward", "Reward_Qty"},
                         {"Tutorial", "QT01", "First", "Ride {[Parameter1]}", "0", "0", "600",
                          "visitor_Ride_General", "10", "", "Gem", "5"},
                         {"", "QT02", "Second", "Upgrade", "0", "0", "800", "structure_Upgrade_General", "3",
                          "ST00", "Coin", "60"}};
    // The repeated 1 has to survive: this is an ordered sequence, not a set.
    book["QuestSequence"] = {{"QuestSequence"}, {"1"}, {"2"}, {"1"}};
    // The second row names a skin the game does not have. That is passed over silently, so the
    // book still imports with no problems.
    book["StructureSkins"] = {{"UID", "Skin_Name", "Description", "Target_Structure", "Effect_Type",
                               "Effect_Qty", "Effect_Multiplier", "Unlock_At_Lv", "Price"},
                              {"ST0001", "Gold", "Shiny", "ST00", "TicketPrice", "0", "1.5", "12", "80"},
                              {"ST9901", "Nobody's", "", "ST00", "None", "0", "0", "0", "0"}};
    // The first offer has a valid BundleType but is no bundle, so its "SpecialOffers" must not be
    // taken over. "TRUE" and "yes" are two spellings of true that the test checks.
    book["IAPstore"] = {{"Use", "UID", "StoreType", "BundleType", "PurchaseType", "PurchaseCost", "GemReward",
                         "StructureReward", "IsHot"},
                        {"TRUE", "GM0100", "Gem", "SpecialOffers", "IAP", "0.99", "80", "", "yes"},
                        {"1", "PM0000", "BundlePack", "Popular", "Gem", "250", "0", "PM00", ""}};
    book["ExpUnlocks"] = {{"UnlockFeature", "EXP_requirement", "Description"},
                          {"FloatingBox", "300", "Chests"},
                          {"VideoEmoji", "700", "Videos"}};
    return book;
}

// A game with three rides, two boosters, one skin and one offer, for the import to fill.
struct Records {
    // The starting values are marks that the book does not use in the same place: unlock level 7,
    // level number 99, sequence {9} and the offer "untouched". Finding one after an import proves
    // that the old contents were kept.
    Records() {
        for (const char* uid : {"ST00", "ST01", "PM00"}) {
            auto ride = std::make_unique<StructuresData>();
            ride->uniqueID = uid;
            ride->unlockAtLv = 7;
            // One level is fewer than the two in ST00's sheet, so the size alone shows whether
            // that ride was replaced. ST01's sheet has one row as well, and there only the 99
            // tells old from new.
            ride->levels.resize(1);
            ride->levels[0].thisLevel = 99;
            database.data.structuresDatas.push_back(std::move(ride));
        }
        // The identifiers match nothing in BoosterData, so a booster can be filled only by its
        // position in the list. The display name is no column of that sheet and has to outlast the
        // import.
        for (const char* uid : {"old0", "old1"}) {
            auto booster = std::make_unique<BoosterContentData>();
            booster->uniqueID = uid;
            booster->displayName = std::string("name of ") + uid;
            database.data.boosterData.data.push_back(std::move(booster));
        }
        auto skin = std::make_unique<StructuresSkinsData>();
        skin->uniqueID = "ST0001";
        // The skin sheet has no icon column, so the import has to fill this object in place;
        // replacing it would lose the icon.
        skin->icon = "skins/ST0001";
        database.data.structuresSkinsDatas.push_back(std::move(skin));
        database.data.questSequence.difficultSeq = {9};
        database.data.iapData.iapContents.resize(1);
        database.data.iapData.iapContents[0].UID = "untouched";
        // The import works through these addresses, so it writes straight into the two members
        // that the tests read afterwards.
        sync.database = &database;
        sync.gameData = &gameData;
    }
    // A copy's sync would still point at the database and game data of the original, so copying is
    // ruled out.
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // Members are destroyed in reverse order, so sync, declared last, goes first, while the two
    // objects it points to still exist.
    Database database;
    GameData gameData;
    GoogleDataSync sync;
};

// Holds one set of records at a time, together with the log captured while the test runs.
class GoogleDataSyncTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs it, and a failed assertion leaves this helper but not
    // the calling test. An import that stops partway still counts as parsed here, so tests ask
    // stopped() as well.
    void Import(const Book& book) {
        // Destroys the previous records, so a reference taken from database() or gameData() before
        // this call dangles afterwards.
        records = std::make_unique<Records>();
        std::string error;
        ASSERT_TRUE(sync().ParseWorksheets(Worksheets(book), error)) << error;
    }

    // The accessors go through the pointer at each call and so follow the records that Import puts
    // in place.
    GoogleDataSync& sync() { return records->sync; }
    Database& database() { return records->database; }
    GameData& gameData() { return records->gameData; }

    // Joins the problems one per line. Comparing the whole text checks their number and order too,
    // not just that a certain one is there.
    std::string Problems() {
        std::string text;
        for (const auto& problem : sync().problems()) text += problem.Text() + "\n";
        return text;
    }

    // Set from the start, so the accessors work in a test that has not imported yet.
    std::unique_ptr<Records> records = std::make_unique<Records>();
    // Import does not empty this. A test that looks for a line after several runs has to call
    // Clear first, or it may find one from an earlier run.
    engine::LogCapture log;
};

TEST_F(GoogleDataSyncTest, ImportsEveryTableOfASmallBook) {
    Import(SmallBook());
    // A stray problem would make the later checks hard to read, so the list is checked first and
    // printed on failure.
    EXPECT_TRUE(sync().problems().empty()) << Problems();
    EXPECT_FALSE(sync().stopped());

    // Rides: names from the list, levels from their own sheets; empty cost cells are 0 at notation 0.
    const StructuresData& st00 = *database().GetStructuresData("ST00");
    EXPECT_EQ(st00.displayName, "Teacups");
    ASSERT_EQ(st00.levels.size(), 2u);
    EXPECT_EQ(st00.levels[1].thisLevel, 2);
    EXPECT_EQ(st00.levels[0].upgradeCostHardCurrency.value, 0.0f);
    EXPECT_EQ(st00.levels[0].upgradeCostHardCurrency.notation, 0);
    EXPECT_EQ(st00.levels[1].upgradeCostSoftCurrency.notation, 4);  // a run of 13 digits
    EXPECT_FLOAT_EQ(st00.levels[0].ticketPrice.value, 2.5f);
    EXPECT_FALSE(st00.IsHardCurrencyCost());
    const StructuresData& pm00 = *database().GetStructuresData("PM00");
    EXPECT_EQ(pm00.levels[0].upgradeCostSoftCurrency.value, 0.0f);
    EXPECT_FLOAT_EQ(pm00.levels[1].upgradeCostHardCurrency.value, 5.0f);
    EXPECT_TRUE(pm00.IsHardCurrencyCost());

    // Park levels: the first world only; the later row naming ST01 decides its unlock level;
    // a ride no level names keeps its own.
    ASSERT_EQ(database().data.experienceLevelDatas.size(), 3u);
    // Index 2 is park level 3, whose first reward is blank, so a reward in the second pair of
    // columns is read without one in the first.
    EXPECT_EQ(database().data.experienceLevelDatas[2].rewardVar2, "ST01");
    EXPECT_EQ(st00.unlockAtLv, 1);
    // Level 2 names ST01 in RewardVar_1 and level 3 names it in RewardVar_2, so both columns must
    // count towards the unlock level to arrive at 3.
    EXPECT_EQ(database().GetStructuresData("ST01")->unlockAtLv, 3);
    EXPECT_EQ(pm00.unlockAtLv, 7);

    // These are the first and last keys of the sheet, the first with its own value of 2.25 and the
    // last with the shared 1.5.
    EXPECT_FLOAT_EQ(gameData().data.visitorSpeed, 2.25f);
    EXPECT_FLOAT_EQ(gameData().data.heartEmojiAppearTimer, 1.5f);
    // The later "Passive" row wins.
    EXPECT_FLOAT_EQ(database().data.experienceDatas.passiveExp, 3.0f);
    EXPECT_FLOAT_EQ(database().data.experienceDatas.passiveExpCooldown, 12.0f);
    EXPECT_FLOAT_EQ(database().data.experienceDatas.guestEntersParkExp, 1.0f);

    // Tasks: later ranks take the identifier and description of the row above.
    const auto& tasks = database().data.taskData.tasksDatas;
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskGroup, "Achievement");
    // Three ranks of T1 and one of T2. The loop below covers the ranks, whose second and third
    // rows had blank cells to fill.
    ASSERT_EQ(tasks[0].data.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tasks[0].data[i].uniqueID, "T1");
        EXPECT_EQ(tasks[0].data[i].description, "Own {[Quantity]} rides");
        EXPECT_EQ(tasks[0].data[i].rank, i + 1);
    }
    EXPECT_EQ(tasks[0].data[3].uniqueID, "T2");

    // A reward kind that is no name ("gem") pays coins.
    const auto& emoji = database().data.emojiOrder.rewardOrder;
    ASSERT_EQ(emoji.size(), 3u);
    EXPECT_EQ(emoji[0].reward, EmojiOrder::Reward::hardCurrency);
    EXPECT_EQ(emoji[1].reward, EmojiOrder::Reward::softCurrency);
    EXPECT_EQ(emoji[2].reward, EmojiOrder::Reward::coinBooster);
    // at() throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(database().data.floatingChestBoxOrder.rewardOrder.at(0).reward,
              FloatingChestBoxOrder::Reward::speedBooster);

    // Boosters by position: identifiers and values change, names stay.
    const auto& boosters = database().data.boosterData.data;
    EXPECT_EQ(boosters[1]->uniqueID, "BC00");
    EXPECT_EQ(boosters[1]->displayName, "name of old1");
    EXPECT_EQ(boosters[1]->data.Booster_Type, BoosterContentData::Data::BoosterType::Coin);
    EXPECT_FLOAT_EQ(boosters[1]->data.Booster_Duration, 1800.0f);

    // Quests: the group comes from the first row of its block.
    ASSERT_EQ(database().data.questData.size(), 2u);
    // QT02's own Group cell is blank.
    EXPECT_EQ(database().data.questData[1].data.Group, "Tutorial");
    EXPECT_EQ(database().data.questData[1].displayName, "Second");
    EXPECT_EQ(database().data.questData[1].data.Type, QuestData::Data::QuestType::structure_Upgrade_General);
    EXPECT_EQ(database().data.questData[1].data.Reward, RewardData::RewardType::Coin);
    EXPECT_EQ(database().data.questSequence.difficultSeq, (std::vector<int>{1, 2, 1}));

    // Skins: the existing one is filled, the row without a skin is ignored; icons stay.
    ASSERT_EQ(database().data.structuresSkinsDatas.size(), 1u);
    EXPECT_EQ(database().data.structuresSkinsDatas[0]->displayName, "Gold");
    // The icon is still the one Records set, so the skin was filled and not made anew.
    EXPECT_EQ(database().data.structuresSkinsDatas[0]->icon, "skins/ST0001");
    EXPECT_EQ(database().data.structuresSkinsDatas[0]->data.Effect_Type, SkinsEffectType::Type::TicketPrice);

    // Shop: replaced whole; the bundle type only counts for bundles.
    const auto& offers = database().data.iapData.iapContents;
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_TRUE(offers[0].Use);
    EXPECT_TRUE(offers[0].IsHot);
    // This offer's cell says "SpecialOffers", but its StoreType is Gem, so the field is expected
    // to hold Popular.
    EXPECT_EQ(offers[0].BundleType, IAPContentRewardData::BundleType::Popular);
    EXPECT_EQ(offers[1].StoreType, IAPContentRewardData::StoreType::BundlePack);
    EXPECT_EQ(offers[1].PurchaseType, IAPContentRewardData::PurchaseType::Gem);
    ASSERT_EQ(database().data.expUnlocksData.data.size(), 2u);
    EXPECT_EQ(database().data.expUnlocksData.data[1].UnlockFeature, EXPUnlocksData::Type::VideoEmoji);

    // One line per table, in order.
    std::vector<std::string> steps;
    // rfind with position 0 can match only at the start of the line, which makes it a test for the
    // prefix "Parse" and leaves other log lines out.
    for (const std::string& line : log.lines())
        if (line.rfind("Parse", 0) == 0) steps.push_back(line);
    // Comparing whole lists also catches a step that ran twice or one that was skipped.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "ParseOtherData", "ParseExperienceDatabase", "ParseParkLevelDatabase",
                         "ParsePrestigeLevelDatabase", "ParseTaskDatabase", "ParseEmojiRewardDatabase",
                         "ParseChestRewardDatabase", "ParseBoosterDatabase", "ParseQuestDatabase",
                         "ParseQuestSequence", "ParseSkinsDatabase", "ParseIAPDatabase",
                         "ParseEXPUnlocksDatabase"}));
}

// What stops the import: the table of the failing sheet and every later one keep their old
// contents, the earlier ones have their new ones.
TEST_F(GoogleDataSyncTest, StopsAtAMissingSheetKeyOrEnumerationValue) {
    // A case is one edit to an otherwise good book, so the problem it expects can come from
    // nothing else.
    struct Case {
        const char* name;
        std::function<void(Book&)> change;
        const char* problem;  // the first problem's text
    };
    // The edits count rows from 0 and the problem texts count them from 1, both with the header
    // included: ["QuestData"][2][7] is reported as row 3, column Type.
    const Case cases[] = {
        {"quest type in lower case", [](Book& b) { b["QuestData"][2][7] = "structure_upgrade_general"; },
         "QuestData row 3, column Type: \"structure_upgrade_general\" is not one of "
         "structure_Upgrade_General, "
         "chest_Open, visitor_Ride_General, visitor_Ride_Structure, coin_Collect_Structure, coin_Collect, "
         "structure_Full, emoji_Click, none"},
        {"empty reward kind", [](Book& b) { b["QuestData"][1][10] = ""; },
         "QuestData row 2, column Reward: \"\" is not one of LootBox, Coin, Gem, Prestige, Heart, IAP, "
         "WatchAds, "
         "FinishQuest"},
        {"missing worksheet", [](Book& b) { b.erase("Tasks"); }, "Tasks: the worksheet is missing"},
        {"missing key", [](Book& b) { b["OtherData"].erase(b["OtherData"].begin() + 3); },
         "OtherData column Key: no row has the key \"pierTransferCoolDown\""},
        {"more boosters than the game has",
         [](Book& b) {
             // The book already fills both boosters of the game, so this third one, in row 4, has
             // none left.
             b["BoosterData"].push_back({"BC01", "Coin", "Emoji", "2", "300"});
         },
         "BoosterData row 4, column Booster_UID: the game has 2 boosters; this row has none to fill"},
        {"skin effect misspelt", [](Book& b) { b["StructureSkins"][1][4] = "Ticketprice"; },
         "StructureSkins row 2, column Effect_Type: \"Ticketprice\" is not one of None, Capacity, "
         "TicketPrice, "
         "Duration"},
        {"bundle type of a bundle", [](Book& b) { b["IAPstore"][2][3] = "Seasonal"; },
         "IAPstore row 3, column BundleType: \"Seasonal\" is not one of Popular, EventSeason, SpecialOffers, "
         "DailyDeals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the edits do not add up.
        Book book = SmallBook();
        c.change(book);
        Import(book);
        EXPECT_TRUE(sync().stopped());
        // Has to end the test when it fails, because the next check reads the first element.
        ASSERT_FALSE(sync().problems().empty());
        EXPECT_EQ(sync().problems()[0].Text(), c.problem);
        // The rides come first, and the shop is all but last: one has its new table, the other its old.
        EXPECT_EQ(database().GetStructuresData("ST00")->levels.size(), 2u);
        // Records starts with one offer and the book has two. The last case goes wrong in the shop
        // sheet itself, after a good first offer, so this also shows that rows read before a bad
        // one do not reach the table.
        ASSERT_EQ(database().data.iapData.iapContents.size(), 1u);
        EXPECT_EQ(database().data.iapData.iapContents[0].UID, "untouched");
    }
}

// These problems concern single rides: they are reported, the ride keeps its old levels and the
// import runs on to the end.
TEST_F(GoogleDataSyncTest, RideSheetsThatAreMissingOrWrongAreReportedAndTheRestImports) {
    Book book = SmallBook();
    book.erase("ST01");
    // Level 2's TicketPrice. Level 1 is still good, yet the ride's whole table is expected to stay
    // old instead of being half filled.
    book["ST00"][2][3] = "lots";                                  // not an amount
    book["StructureList"].push_back({"ST77", "Ghost Ride", ""});  // no such ride in the game
    // With a level sheet present, the one thing wrong with ST77 is that the game has no such ride.
    book["ST77"] = book["PM00"];
    book["QuestSequence"] = {{"QuestSequence"}};  // empty: the sequence stays
    Import(book);
    EXPECT_FALSE(sync().stopped());
    // The order is that of the rows in StructureList: ST00, ST01, then ST77, appended as row 5.
    // The empty QuestSequence adds no line, so it does not count as a problem.
    EXPECT_EQ(Problems(),
              "ST00 row 3, column TicketPrice: \"lots\" is not an amount\n"
              "ST01: the ride's level worksheet is missing\n"
              "StructureList row 5, column UniqueID: no ride of the game is ST77\n");
    // A ride whose sheet cannot be read logs the same "not found" line as one that has no sheet;
    // the problem list tells the two apart.
    EXPECT_TRUE(log.Contains("ST00: not found"));
    EXPECT_TRUE(log.Contains("ST01: not found"));
    EXPECT_TRUE(log.Contains("structureData with ID : ST77 is missing"));
    EXPECT_TRUE(log.Contains("Input string is not in a number format : lots"));
    // Both rides keep their old tables but take their new names.
    EXPECT_EQ(database().GetStructuresData("ST00")->levels.at(0).thisLevel, 99);
    EXPECT_EQ(database().GetStructuresData("ST01")->levels.at(0).thisLevel, 99);
    EXPECT_EQ(database().GetStructuresData("ST01")->displayName, "Carousel");
    EXPECT_EQ(database().data.questSequence.difficultSeq, std::vector<int>{9});
    // The shop comes late in the import, so its two new offers show that the ride problems held
    // nothing up.
    EXPECT_EQ(database().data.iapData.iapContents.size(), 2u);
}

// A cell naming an unknown ride is reported, but unlike an unknown enumeration value it does not
// stop the import.
TEST_F(GoogleDataSyncTest, NamesOfRidesAndBoostersThatDoNotExistAreReported) {
    Book book = SmallBook();
    book["ParkLevelData"][2][4] = "ST09";
    book["QuestData"][2][9] = "ST08";
    book["IAPstore"][2][7] = "PM07";
    book["StructureSkins"][1][3] = "XX00";
    Import(book);
    EXPECT_FALSE(sync().stopped());
    // Problems appear in the order the tables are imported, so the skin comes before the shop
    // although the edits above are made the other way round.
    EXPECT_EQ(Problems(),
              "ParkLevelData row 3, column RewardVar_1: no ride is ST09\n"
              "QuestData row 3, column Parameter2: no ride is ST08\n"
              "StructureSkins row 2, column Target_Structure: no ride is \"XX00\"\n"
              "IAPstore row 3, column StructureReward: no ride is PM07\n");
}

// A source that hands out what the test gives it.
class FakeSource : public platform::SpreadsheetSource {
public:
    // Set by the test before the sync. Fetch returns a copy, so the test's own data stays as it
    // was.
    platform::SpreadsheetFetch fetch;
    platform::SpreadsheetFetch Fetch() override { return fetch; }
    // This text appears in the failure lines between "Sync failed: " and the reason.
    std::string Describe() const override { return "fake sheet"; }
};

TEST_F(GoogleDataSyncTest, SyncAllImportsWhatTheSourceGivesOrLogsWhyNothingWas) {
    // A fetch is a list of worksheets and an error text. An empty list with an empty error is a
    // failure of its own, with its own message.
    struct Case {
        const char* name;
        platform::SpreadsheetFetch fetch;
        bool imported;
        const char* logLine;  // a line the sync writes
    };
    const Case cases[] = {
        {"worksheets", {Worksheets(SmallBook()), ""}, true, "ParseEXPUnlocksDatabase"},
        {"a failed fetch", {{}, "connection refused"}, false, "Sync failed: fake sheet: connection refused"},
        {"no worksheet",
         {{}, ""},
         false,
         "Sync failed: fake sheet: Please check if spreadsheet is published to web and its ID is OK"},
        {"two worksheets of one title",
         {Worksheets({{"A", {{"x"}}}, {"B", {{"y"}}}}), ""},
         false,
         "Sync failed: fake sheet: Two worksheets are titled \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SyncAll is called directly here and not through Import, so the records have to be
        // renewed by hand.
        records = std::make_unique<Records>();
        log.Clear();
        FakeSource source;
        source.fetch = c.fetch;
        // A Book is a map and cannot hold one title twice, so the clash is made afterwards by
        // renaming the second worksheet.
        if (std::string(c.name) == "two worksheets of one title") source.fetch.worksheets[1].title = "A";
        EXPECT_EQ(sync().SyncAll(source), c.imported) << Problems();
        EXPECT_TRUE(log.Contains(c.logLine));
        // Two levels mean the book was imported; one means a failed sync left the ride alone.
        EXPECT_EQ(database().GetStructuresData("ST00")->levels.size(), c.imported ? 2u : 1u);
    }
}

}  // namespace
