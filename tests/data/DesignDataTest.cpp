/*
 * Checks how design data travels between its JSON texts, a folder on disk and the single live copy
 * that the process shares. Texts are read into a Database and a GameData, and a load makes them
 * live only if every file was good; writing goes the other way and produces the same set of files.
 * The tests start from the park or the minimal texts, change one thing and compare the full error
 * text or the resulting values. Because the live copy is shared, the fixture unloads it after each
 * test.
 */
#include "data/DesignData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "core/SuperBigFloat.h"
#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "tests/data/DesignFixture.h"
#include "tests/engine/TempFolder.h"

using isle_test::MinimalDesignTexts;
using isle_test::ParkDesignTexts;

namespace {

class DesignDataTest : public ::testing::Test {
protected:
    // The live data is static, so without this a test would begin with whatever the one before it
    // left. Several tests first check the state with nothing loaded and rely on this.
    void TearDown() override { DesignData::Unload(); }

    // A failed ASSERT in a helper leaves only the helper, not the test that called it. A test that
    // would dereference missing data afterwards has to check for it itself, as the first test does
    // with IsLoaded.
    static void LoadPark() {
        std::string error;
        ASSERT_TRUE(DesignData::LoadFromTexts(ParkDesignTexts(), &error)) << error;
    }

    static void WriteFolder(const std::string& folder, const DesignData::Texts& texts) {
        // File names carry their "database/" prefix, so that subfolder must exist before the first
        // file is written. Only gamedata.json lies directly in the folder.
        std::filesystem::create_directories(std::filesystem::path(folder) / "database");
        for (const auto& [name, text] : texts) isle_test::WriteBytes(folder + "/" + name, text);
    }
};

TEST_F(DesignDataTest, LoadsEveryTableAndPointsRidesAtTheSkinTable) {
    LoadPark();
    ASSERT_TRUE(DesignData::IsLoaded());
    // These references are taken after the load on purpose, since a later load or unload replaces
    // what they refer to.
    Database& db = DesignData::database();
    GameData& game = DesignData::gameData();

    EXPECT_TRUE(game.data.isSpawnVisitor);
    EXPECT_FALSE(game.data.isUseVisitorAnimation);  // not in the file: stays false
    EXPECT_FLOAT_EQ(game.data.visitorSpeed, 1.5f);
    EXPECT_FLOAT_EQ(game.data.normalEmojiChance, 12.5f);

    ASSERT_EQ(db.data.structuresDatas.size(), 3u);
    StructuresData& teacups = *db.data.structuresDatas[0];
    EXPECT_EQ(teacups.description, "Spin <b>fast</b>");  // rich text kept verbatim
    ASSERT_EQ(teacups.levels.size(), 2u);
    EXPECT_EQ(teacups.levels[0].capacity, 4);
    EXPECT_FLOAT_EQ(teacups.levels[0].unloadTime, 0.25f);
    EXPECT_FLOAT_EQ(teacups.releaseCooldown, 1.25f);
    EXPECT_EQ(teacups.levels[1].levelTargetGemReward, 5);
    EXPECT_TRUE(db.data.structuresDatas[2]->isBridge);

    // Skins are the very objects of the skin table, in the listed order.
    ASSERT_EQ(teacups.skinsDatas.size(), 2u);
    // Addresses are compared, not contents: a ride must point at the entry in the skin table and
    // not at an equal copy, so that a change to a skin is seen from both sides.
    EXPECT_EQ(teacups.skinsDatas[0], db.data.structuresSkinsDatas[0].get());
    EXPECT_EQ(teacups.skinsDatas[1], db.data.structuresSkinsDatas[1].get());
    EXPECT_EQ(teacups.skinsDatas[1]->model, "ST00_01");
    EXPECT_EQ(teacups.skinsDatas[1]->data.Effect_Type, SkinsEffectType::Type::TicketPrice);
    // An enumeration given by its number.
    EXPECT_EQ(db.data.structuresSkinsDatas[2]->data.Effect_Type, SkinsEffectType::Type::Capacity);
    EXPECT_EQ(db.data.prestigeCurrencyData.currencyType, CurrencyType::prestige);

    EXPECT_EQ(db.data.worldData.worlds, std::vector<std::string>{"World01"});
    EXPECT_EQ(db.data.questSequence.difficultSeq, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(db.data.questData[0].data.Type, QuestData::Data::QuestType::structure_Upgrade_General);
    EXPECT_EQ(db.data.questData[1].data.Reward, RewardData::RewardType::Gem);
    EXPECT_EQ(db.data.iapData.iapContents[0].BundleType, IAPContentRewardData::BundleType::SpecialOffers);
    EXPECT_EQ(db.data.iapData.iapContents[1].PurchaseType, IAPContentRewardData::PurchaseType::WatchVideo);
    EXPECT_EQ(db.data.floatingChestBoxOrder.rewardOrder[1].reward,
              FloatingChestBoxOrder::Reward::coinBooster);
    EXPECT_FLOAT_EQ(db.data.prestigeData.prestigeLevelData[0].data[0].PrestigeCost, 1e6f);
    EXPECT_EQ(db.data.taskData.tasksDatas[0].data.size(), 2u);
    EXPECT_FLOAT_EQ(db.data.visitorsDatas[1]->speed, 2.25f);
}

TEST_F(DesignDataTest, StrictErrorsNameTheFileThePathAndTheProblem) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is left out
        const char* error;
    };
    // An error is made of the file name without its folder, the JSON path of the offending value
    // and the problem; the path is dropped when the whole document is at fault. Indices in paths
    // start at 0, so the second "ST00" in a list of three is reported at /2 with its first use at
    // /0. A name that is not a design data file keeps its folder in the message. Fields that exist
    // only at run time, such as currentLevel, are refused as unknown.
    const Case cases[] = {
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"capacity": "4"}]}])",
         "structuresDatas.json: /0/levels/0/capacity: expected an integer, found a string"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"capacity": 4.5}]}])",
         "structuresDatas.json: /0/levels/0/capacity: expected an integer, found 4.5"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "capcity": 3}])",
         "structuresDatas.json: /0/capcity: unknown field"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "currentLevel": {}}])",
         "structuresDatas.json: /0/currentLevel: unknown field"},
        {"database/structuresDatas.json", R"([{"displayName": "Teacups"}])",
         R"(structuresDatas.json: /0: missing the required field "uniqueID")"},
        {"database/structuresDatas.json", R"([{"uniqueID": ""}])",
         "structuresDatas.json: /0/uniqueID: must not be empty"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "skinsDatas": ["ST0009"]}])",
         R"(structuresDatas.json: /0/skinsDatas/0: no skin in structuresSkinsDatas.json has the uniqueID "ST0009")"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "skinsDatas": [7]}])",
         "structuresDatas.json: /0/skinsDatas/0: expected a skin's uniqueID, found a number"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00"}, {"uniqueID": "ST01"}, {"uniqueID": "ST00"}])",
         R"(structuresDatas.json: /2/uniqueID: duplicate uniqueID "ST00" (first at /0))"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": "12a"}]}])",
         R"(structuresDatas.json: /0/levels/0/ticketPrice: expected an amount, found the text "12a")"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": ""}]}])",
         R"(structuresDatas.json: /0/levels/0/ticketPrice: expected an amount, found the text "")"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": "Infinity"}]}])",
         R"(structuresDatas.json: /0/levels/0/ticketPrice: expected an amount, found the text "Infinity")"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": true}]}])",
         R"(structuresDatas.json: /0/levels/0/ticketPrice: expected an amount (a number, a text or {"value", )"
         R"("notation"}), found a boolean)"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": {"value": 1, "n": 2}}]}])",
         "structuresDatas.json: /0/levels/0/ticketPrice/n: unknown field"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "levels": [{"ticketPrice": "-2e40"}]}])",
         "structuresDatas.json: /0/levels/0/ticketPrice: the amount is too far below zero"},
        {"database/structuresDatas.json", R"({"uniqueID": "ST00"})",
         "structuresDatas.json: expected an array, found an object"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "unlockAtLv": 1, "unlockAtLv": 2}])",
         "structuresDatas.json: /0/unlockAtLv: the field appears twice"},
        {"database/structuresDatas.json", R"([{"uniqueID": "ST00", "unlockAtLv": 3000000000}])",
         "structuresDatas.json: /0/unlockAtLv: expected an integer from -2147483648 to 2147483647, found "
         "3000000000"},
        // Level rows out of order would cycle the upgrades; a negative price pays for one.
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"thisLevel": 1}, {"thisLevel": 2}, {"thisLevel": 2},
            {"thisLevel": 3}]}])",
         "structuresDatas.json: /0/levels/2/thisLevel: level 2 where level 3 belongs (the rows of a ride are "
         "numbered 1, 2, 3, ...)"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"thisLevel": 1}]}, {"uniqueID": "ST01", "levels": [{}]}])",
         "structuresDatas.json: /1/levels/0/thisLevel: level 0 where level 1 belongs (the rows of a ride are "
         "numbered 1, 2, 3, ...)"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"thisLevel": 1, "upgradeCostSoftCurrency": 0},
            {"thisLevel": 2, "upgradeCostSoftCurrency": -10}]}])",
         "structuresDatas.json: /0/levels/1/upgradeCostSoftCurrency: a price below zero (-10)"},
        {"database/structuresDatas.json",
         R"([{"uniqueID": "ST00", "levels": [{"thisLevel": 1, "upgradeCostHardCurrency": "-0.5"}]}])",
         "structuresDatas.json: /0/levels/0/upgradeCostHardCurrency: a price below zero (-0.5)"},
        {"database/boosterData.json",
         R"({"data": [{"uniqueID": "BS00", "data": {"Booster_Type": "speed"}}]})",
         R"(boosterData.json: /data/0/data/Booster_Type: unknown name "speed" (expected one of Coin, Speed))"},
        {"database/boosterData.json", R"({"data": [{"uniqueID": "BS00"}, {"uniqueID": "BS00"}]})",
         R"(boosterData.json: /data/1/uniqueID: duplicate uniqueID "BS00" (first at /data/0))"},
        {"database/questData.json", R"([{"uniqueID": "Q1", "data": {"Type": 9}}])",
         "questData.json: /0/data/Type: 9 is no member: expected one of structure_Upgrade_General, "
         "chest_Open, "
         "visitor_Ride_General, visitor_Ride_Structure, coin_Collect_Structure, coin_Collect, "
         "structure_Full, "
         "emoji_Click, none or a number from 0 to 8"},
        {"database/questData.json", R"([{"uniqueID": "Q1"}, {"uniqueID": "Q1"}])",
         R"(questData.json: /1/uniqueID: duplicate uniqueID "Q1" (first at /0))"},
        {"database/questData.json", "[{]",
         "questData.json: not valid JSON: parse error at line 1, column 3: syntax error while parsing object "
         "key - "
         "unexpected ']'; expected string literal"},
        {"database/iapData.json", R"({"iapContents": [{"UID": "A"}, {"UID": "A"}]})",
         R"(iapData.json: /iapContents/1/UID: duplicate UID "A" (first at /iapContents/0))"},
        {"database/iapRewardDatas.json", R"([{"icon": "icons/IAP00"}])",
         R"(iapRewardDatas.json: /0: missing the required field "uniqueID")"},
        {"database/visitorsDatas.json", "[null]", "visitorsDatas.json: /0: expected an object, found null"},
        {"database/softCurrencyData.json", R"({"currencyType": "soft"})",
         R"(softCurrencyData.json: missing the required field "uniqueID")"},
        {"database/softCurrencyData.json", R"({"uniqueID": "soft", "currencyType": "Soft"})",
         R"(softCurrencyData.json: /currencyType: unknown name "Soft" (expected one of soft, hard, prestige, )"
         R"(heart, iap, watchAds, finishQuest, iapCoinBooster))"},
        {"gamedata.json", R"({"visitorSpeed": "fast"})",
         "gamedata.json: /visitorSpeed: expected a number, found a string"},
        {"gamedata.json", R"({"isSpawnBoats": true})", "gamedata.json: /isSpawnBoats: unknown field"},
        {"gamedata.json", R"({"isSpawnBoat": 1})",
         "gamedata.json: /isSpawnBoat: expected a boolean, found a number"},
        {"database/questSequence.json", nullptr, "questSequence.json: the file is missing"},
        {"database/extra.json", "{}", "database/extra.json: not a design data file"},
    };
    // Level rows must be numbered by position plus one: for 1, 2, 2, 3 the row at index 2 is
    // reported because 3 belongs there, and a row without thisLevel counts as 0. Several cases
    // above have such rows and still expect a field error, so a badly typed field is reported
    // before the numbering. A price of 0 passes, while -10 and "-0.5" do not.
    for (const Case& c : cases) {
        // Each case starts again from a complete, valid set and changes a single file, so the
        // reported error can only come from that change.
        DesignData::Texts texts = ParkDesignTexts();
        if (c.text != nullptr) {
            // This also adds a file when the name is not in the set, which is how the unexpected
            // extra.json gets in.
            texts[c.file] = c.text;
        } else {
            texts.erase(c.file);
        }
        std::string error;
        // Read fills the objects it is given, so each case gets new ones and nothing carries over
        // from a case that failed halfway.
        Database database;
        GameData gameData;
        EXPECT_FALSE(DesignData::Read(texts, database, gameData, &error)) << c.file << ": " << c.text;
        // The whole message is compared, so rewording any error, adding an enumeration member or
        // changing the JSON library's own parse message needs a matching change in the table.
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(DesignDataTest, AFailedLoadKeepsTheDataLoadedBefore) {
    // With nothing loaded before, nothing is loaded after.
    DesignData::Texts bad = ParkDesignTexts();
    // "gem" is a display name used elsewhere, not one of the reward names this file accepts, so
    // the text is valid JSON and fails only when the enumeration is read.
    bad["database/emojiOrder.json"] = R"({"rewardOrder": [{"reward": "gem"}]})";
    std::string error;
    EXPECT_FALSE(DesignData::LoadFromTexts(bad, &error));
    EXPECT_FALSE(DesignData::IsLoaded());
    // With nothing loaded, database() and gameData() still return usable empty objects, so callers
    // need no check before a look-up.
    EXPECT_TRUE(DesignData::database().data.structuresDatas.empty());
    EXPECT_FLOAT_EQ(DesignData::gameData().data.visitorSpeed, 0.0f);

    LoadPark();
    StructuresData* teacups = DesignData::database().GetStructuresData("ST00");
    ASSERT_NE(teacups, nullptr);
    // This and the flag below are marks that are not in the files. If the failed load replaced or
    // refilled the live data, they would be gone.
    teacups->currentLevel.thisLevel = 2;  // run-time state of the live data
    DesignData::gameData().data.isHideSeatMatchCapacity = true;

    // The bad file comes last, so everything before it was read into the scratch copy.
    EXPECT_FALSE(DesignData::LoadFromTexts(bad, &error));
    EXPECT_EQ(error,
              R"(emojiOrder.json: /rewardOrder/0/reward: unknown name "gem" (expected one of softCurrency, )"
              R"(hardCurrency, coinBooster, speedBooster))");
    EXPECT_TRUE(DesignData::IsLoaded());
    // The same address shows that the live objects themselves were left in place, so pointers held
    // by the running game stay good across a failed load.
    EXPECT_EQ(DesignData::database().GetStructuresData("ST00"), teacups);
    EXPECT_EQ(teacups->currentLevel.thisLevel, 2);
    EXPECT_TRUE(DesignData::gameData().data.isHideSeatMatchCapacity);
    EXPECT_EQ(DesignData::database().data.emojiOrder.rewardOrder[0].reward, EmojiOrder::Reward::hardCurrency);

    // A good load replaces everything, run-time state included.
    LoadPark();
    // The ride is looked up again instead of using teacups, because a successful load replaces the
    // objects that the older pointer referred to.
    EXPECT_EQ(DesignData::database().GetStructuresData("ST00")->currentLevel.thisLevel, 0);
    EXPECT_FALSE(DesignData::gameData().data.isHideSeatMatchCapacity);
}

TEST_F(DesignDataTest, AmountsReadAsNumbersTextsOrTheSavedForm) {
    struct Case {
        const char* json;
        float value;
        int notation;
    };
    // The expected value for the long digit string comes from the amount type's own parser,
    // because its rounded float would be awkward to spell out. It is computed before the culture
    // is switched.
    const SuperBigFloat digits = *SuperBigFloat::FromString("1234567890123");
    // An amount is its value times 1000 to the power of its notation, with the value brought below
    // 1000 when it is positive. So 1500 becomes 1.5 at notation 1, and 2.5e12 becomes 2.5 at
    // notation 4. The saved form with -3 and notation 2 is -3 * 1000 * 1000, kept as -3000000 at
    // notation 0. A missing value counts as zero, and zero drops its notation.
    const Case cases[] = {
        {"1500", 1.5f, 1},
        {"\"1500\"", 1.5f, 1},
        {"0.5", 0.5f, 0},
        {"\"0.5\"", 0.5f, 0},
        {"-3", -3.0f, 0},
        {"\"2.5E+12\"", 2.5f, 4},
        {"2.5e12", 2.5f, 4},
        {"\"1234567890123\"", digits.value, digits.notation},
        {R"({"value": 1.5, "notation": 1})", 1.5f, 1},
        {R"({"value": 1500, "notation": 0})", 1.5f, 1},  // normalised on reading
        {R"({"value": -3, "notation": 2})", -3e6f, 0},   // below zero, only notation 0 exists
        {R"({"notation": 2})", 0.0f, 0},
    };
    // Texts read the same whatever the player's culture ("2.5" is not 25 in German).
    struct CultureBack {
        // The destructor runs even when an ASSERT leaves the test early, so the German culture
        // cannot leak into other tests of the process.
        ~CultureBack() { engine::Culture::SetCurrent("en-US"); }
    } cultureBack;
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    for (const Case& c : cases) {
        DesignData::Texts texts = MinimalDesignTexts();
        // The amount is placed in a table with a single row, so the first case becomes
        // [{"experienceNeeded": 1500}] and the result is found at index 0.
        texts["database/experienceLevelDatas.json"] =
            std::string(R"([{"experienceNeeded": )") + c.json + "}]";
        Database database;
        GameData gameData;
        std::string error;
        ASSERT_TRUE(DesignData::Read(texts, database, gameData, &error)) << c.json << ": " << error;
        const SuperBigFloat& amount = database.data.experienceLevelDatas[0].experienceNeeded;
        EXPECT_FLOAT_EQ(amount.value, c.value) << c.json;
        EXPECT_EQ(amount.notation, c.notation) << c.json;
    }
    EXPECT_EQ(engine::Culture::Current().Name(), "de-DE");  // put back after each text

    // Beyond the float range a number still gives its size.
    DesignData::Texts texts = MinimalDesignTexts();
    // A float ends near 3.4e38, so 4.5e40 cannot pass through one as it stands. As an amount it is
    // 45 * 1000^13, hence value 45 at notation 13. Scaling costs some precision, so the value is
    // checked within a tolerance.
    texts["database/experienceLevelDatas.json"] = R"([{"experienceNeeded": 4.5e40}])";
    Database database;
    GameData gameData;
    std::string error;
    ASSERT_TRUE(DesignData::Read(texts, database, gameData, &error)) << error;
    EXPECT_NEAR(database.data.experienceLevelDatas[0].experienceNeeded.value, 45.0f, 1e-4f);
    EXPECT_EQ(database.data.experienceLevelDatas[0].experienceNeeded.notation, 13);
}

TEST_F(DesignDataTest, WriteThenLoadGivesTheSameText) {
    LoadPark();
    DesignData::Texts first;
    std::string error;
    ASSERT_TRUE(DesignData::WriteToTexts(first, &error)) << error;
    // Every known file is written, including those whose content is only defaults, because a load
    // refuses a set with a file missing.
    ASSERT_EQ(first.size(), DesignData::FileNames().size());

    ASSERT_TRUE(DesignData::LoadFromTexts(first, &error)) << error;
    DesignData::Texts second;
    ASSERT_TRUE(DesignData::WriteToTexts(second, &error)) << error;
    // The park texts are not compared themselves, since they may spell a value in another form,
    // such as an enumeration by number. Only the written form has to be stable, so it is compared
    // with its own second writing.
    EXPECT_EQ(first, second);

    // The written form: names for enumerations, plain numbers for amounts that read back
    // exactly, skins by uniqueID, and no run-time fields.
    const std::string& rides = first.at("database/structuresDatas.json");
    // The comma is part of the search, so a longer number such as 15000 or 1500.0 would not be
    // accepted.
    EXPECT_NE(rides.find(R"("ticketPrice": 1500,)"), std::string::npos) << rides;
    EXPECT_NE(rides.find(R"("ticketPrice": 2.5,)"), std::string::npos) << rides;
    EXPECT_NE(rides.find("\"skinsDatas\": [\n      \"ST0000\",\n      \"ST0001\"\n    ]"), std::string::npos)
        << rides;
    EXPECT_NE(rides.find(R"("releaseCooldown": 1.25)"), std::string::npos) << rides;
    // A run-time field in the output would do real harm: the strict reader refuses unknown fields,
    // so the written files could not be loaded again.
    for (const char* runTime : {"currentLevel", "ticketPriceMultipier", "softCurrencyMultiplier"})
        EXPECT_EQ(rides.find(runTime), std::string::npos) << runTime;
    EXPECT_EQ(first.at("database/experienceLevelDatas.json").find("isGetReward"), std::string::npos);
    // The park gives this skin's effect type by number, and it comes back out by name.
    EXPECT_NE(first.at("database/structuresSkinsDatas.json").find(R"("Effect_Type": "Capacity")"),
              std::string::npos);
    EXPECT_NE(first.at("database/prestigeCurrencyData.json").find(R"("currencyType": "prestige")"),
              std::string::npos);
    EXPECT_EQ(first.at("gamedata.json").back(), '\n');

    // The same through a folder on disk.
    isle_test::TempFolder folder;
    ASSERT_TRUE(DesignData::Write(folder.str(), &error)) << error;
    // Loading shows that the written folder is complete and readable; the loop after it compares
    // each file byte for byte with the texts made in memory.
    ASSERT_TRUE(DesignData::Load(folder.str(), &error)) << error;
    for (const auto& [name, text] : first) EXPECT_EQ(isle_test::ReadBytes(folder / name), text) << name;
}

TEST_F(DesignDataTest, EveryAmountComesBackExactlyThroughTheFiles) {
    LoadPark();
    // A fixed seed gives the same amounts on every run, so a failing index can be reproduced.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> mantissa(1.0f, 1000.0f);
    std::uniform_int_distribution<int> notation(0, 120);
    // This refers to the live table and is good only until the load below replaces the database.
    // That is why the expected rows are copied and the result is fetched again afterwards.
    auto& levels = DesignData::database().data.experienceLevelDatas;
    levels.clear();
    for (int i = 0; i < 3000; ++i) {
        ExperienceLevelData level;
        // Amounts below zero only exist at notation 0.
        level.experienceNeeded = i % 7 == 0 ? SuperBigFloat(-mantissa(rng) * 1000, 0)
                                            : SuperBigFloat(mantissa(rng), notation(rng));
        levels.push_back(level);
    }
    levels.push_back(ExperienceLevelData{});  // zero
    const auto expected = levels;

    DesignData::Texts texts;
    std::string error;
    ASSERT_TRUE(DesignData::WriteToTexts(texts, &error)) << error;
    ASSERT_TRUE(DesignData::LoadFromTexts(texts, &error)) << error;
    const auto& back = DesignData::database().data.experienceLevelDatas;
    ASSERT_EQ(back.size(), expected.size());
    for (size_t i = 0; i < back.size(); ++i) {
        // Plain equality is used in place of EXPECT_FLOAT_EQ, because even a difference in the
        // last bit would change a saved amount. The first mismatch ends the test, which avoids
        // thousands of repeated failures.
        ASSERT_EQ(back[i].experienceNeeded.value, expected[i].experienceNeeded.value) << i;
        ASSERT_EQ(back[i].experienceNeeded.notation, expected[i].experienceNeeded.notation) << i;
    }
}

TEST_F(DesignDataTest, WriteRefusesValuesTheFilesCannotHoldAndLeavesTheFolderAlone) {
    isle_test::TempFolder folder;
    std::string error;
    // Writing the empty objects that stand in for unloaded data would replace good files with
    // blank ones, so Write refuses.
    EXPECT_FALSE(DesignData::Write(folder.str(), &error));
    EXPECT_EQ(error, "no design data is loaded, so there is nothing to write");

    LoadPark();
    // JSON has no form for NaN, so this value could not be read back.
    DesignData::database().data.structuresDatas[1]->levels[0].duration = std::nanf("");
    EXPECT_FALSE(DesignData::Write(folder.str(), &error));
    EXPECT_EQ(error, "structuresDatas.json: /1/levels/0/duration: not a finite number");
    // gamedata.json comes before the ride table in the file order, yet it is not there either. All
    // texts must therefore be produced and checked before the first file is written, so a refused
    // write cannot leave a mix of new and old files.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // The first problem has to be put right, or its error would be reported again and hide the one
    // tested next.
    DesignData::database().data.structuresDatas[1]->levels[0].duration = 3;
    // The ride already has one skin, so the null lands at index 1, which is the index in the
    // expected path.
    DesignData::database().data.structuresDatas[1]->skinsDatas.push_back(nullptr);
    EXPECT_FALSE(DesignData::Write(folder.str(), &error));
    EXPECT_EQ(error,
              "structuresDatas.json: /1/skinsDatas/1: an empty skin reference has no form in the files");
}

TEST_F(DesignDataTest, LoadFromAFolderNamesWhatIsMissing) {
    isle_test::TempFolder folder;
    std::string error;
    // The folder itself is missing here, which is reported as such and not as a first missing
    // file.
    const std::string nowhere = folder / "nowhere";
    EXPECT_FALSE(DesignData::Load(nowhere, &error));
    EXPECT_EQ(error, nowhere + ": the design data folder does not exist");

    DesignData::Texts texts = ParkDesignTexts();
    texts.erase("database/emojiOrder.json");
    WriteFolder(folder.str(), texts);
    EXPECT_FALSE(DesignData::Load(folder.str(), &error));
    // When loading from disk, the message adds the full path that was tried; the same problem in a
    // set of texts has no path to show.
    EXPECT_EQ(error, "emojiOrder.json: the file is missing (looked for " + folder.str() +
                         "/database/emojiOrder.json)");
    EXPECT_FALSE(DesignData::IsLoaded());

    // A folder where a file belongs is there, but cannot be read.
    std::filesystem::create_directories(folder / "database/emojiOrder.json");
    EXPECT_FALSE(DesignData::Load(folder.str(), &error));
    EXPECT_EQ(error,
              "emojiOrder.json: Cannot read " + folder.str() + "/database/emojiOrder.json: Is a directory");

    // Without an error string the message goes to the log.
    engine::LogCapture log;
    EXPECT_FALSE(DesignData::Load(nowhere));
    EXPECT_TRUE(log.Contains(nowhere + ": the design data folder does not exist"));
}

TEST_F(DesignDataTest, ValidateChecksAFolderWithoutTouchingTheLiveData) {
    LoadPark();
    isle_test::TempFolder folder;
    DesignData::Texts texts = MinimalDesignTexts();
    // The three bytes before the braces are the UTF-8 byte-order mark, which has to be skipped
    // before parsing. The empty object after it is valid, as no field of this file is required.
    texts["gamedata.json"] = "\xEF\xBB\xBF{}";  // an editor's byte-order mark is fine
    WriteFolder(folder.str(), texts);
    std::string error;
    EXPECT_TRUE(DesignData::Validate(folder.str(), &error)) << error;

    // Only this file is overwritten; the rest of the folder stays valid from the successful check
    // above, so the error must come from the text "2" at index 1.
    isle_test::WriteBytes(folder / "database/questSequence.json", R"({"difficultSeq": [1, "2"]})");
    EXPECT_FALSE(DesignData::Validate(folder.str(), &error));
    EXPECT_EQ(error, "questSequence.json: /difficultSeq/1: expected an integer, found a string");

    // The live data still shows the park's three rides and its visitor speed, after one check that
    // passed and one that failed. Even good files are not made live by Validate.
    EXPECT_EQ(DesignData::database().data.structuresDatas.size(), 3u);
    EXPECT_FLOAT_EQ(DesignData::gameData().data.visitorSpeed, 1.5f);
}

TEST_F(DesignDataTest, UnloadAndInstall) {
    LoadPark();
    DesignData::Unload();
    EXPECT_FALSE(DesignData::IsLoaded());
    // A look-up after unloading gives null, the same answer as for an unknown ride.
    EXPECT_EQ(DesignData::database().GetStructuresData("ST00"), nullptr);
    EXPECT_FALSE(DesignData::gameData().data.isSpawnVisitor);

    auto database = std::make_unique<Database>();
    database->data.structuresDatas.push_back(std::make_unique<StructuresData>());
    database->data.structuresDatas[0]->uniqueID = "ST07";
    auto gameData = std::make_unique<GameData>();
    gameData->data.boatSpeed = 4;
    // Ownership of both objects moves to DesignData, so the local pointers are empty from here on
    // and the data has to be reached through the accessors. Installed data counts as loaded
    // although no file was read.
    DesignData::Install(std::move(database), std::move(gameData));
    EXPECT_TRUE(DesignData::IsLoaded());
    EXPECT_NE(DesignData::database().GetStructuresData("ST07"), nullptr);
    EXPECT_FLOAT_EQ(DesignData::gameData().data.boatSpeed, 4.0f);
}

TEST_F(DesignDataTest, FileNamesFollowTheDatabaseFields) {
    const auto& names = DesignData::FileNames();
    // The count is gamedata.json plus 23 database files. A table added to or removed from the
    // database changes this number, and the names at the ends pin the order in which the files are
    // handled.
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "gamedata.json");
    EXPECT_EQ(names[1], "database/visitorsDatas.json");
    EXPECT_EQ(names.back(), "database/emojiOrder.json");
}

}  // namespace
