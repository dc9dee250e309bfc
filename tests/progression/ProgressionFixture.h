/*
 * Writes a full set of design and world data under the test's root before each test, then launches
 * the game on a save given as text and reads the result back by scene path. SetUp must come before
 * Start, because the launch reads what it wrote. From there time moves only through RunSeconds,
 * and the helpers click buttons and read texts as a player would, while Coins and Gems look into
 * the save instead. The numbers in the data are tied to those the tests expect, so changing one
 * means checking the tests.
 */
#pragma once
// The small park with four park levels, a speed booster, two prestiges and a premium ride
// (PM00, granted by a shop offer), launched through the real start-up.

#include <string>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "tests/park/ParkFixture.h"

namespace isle_test {

// Builds eight levels for PM00, so that a save with the ride at level 7 finds its row. The comma
// goes before each entry but the first, as JSON allows none at the end.
inline std::string PremiumRideLevels() {
    std::string levels;
    for (int lv = 1; lv <= 8; ++lv) {
        if (lv > 1) levels += ",";
        levels += R"({"thisLevel": )" + std::to_string(lv) +
                  R"(, "upgradeCostSoftCurrency": 5, "ticketPrice": 4,)" +
                  R"( "capacity": 4, "duration": 10})";
    }
    return levels;
}

class ProgressionFixture : public ParkFixture {
protected:
    void SetUp() override {
        // The base class goes first, so the files written below are the ones in place at launch.
        ParkFixture::SetUp();
        // The booster multipliers all differ, 3, 2, 1.5 and 1.25, so a check can tell which one
        // was used.
        Design("gamedata.json", R"({"isSpawnVisitor": true, "isSpawnBoat": true, "visitorSpeed": 1.5,
            "boatSpeed": 2, "structureConsumeCooldown": 0.5, "maxHourIdleEarn": 8, "boosterMultiplier": 3,
            "structureBoosterMultiplier": 2, "pierBoosterMultiplier": 1.5, "visitorBoosterMultiplier": 1.25})");
        // PM00 and ST02 are named by no park level, so no level-up hands them out. ST00 has two
        // levels because the saves hold it at level 2.
        Design("database/structuresDatas.json", R"([
            {"uniqueID": "PR00", "displayName": "Pier", "levels": [
                {"thisLevel": 1, "capacity": 4, "duration": 20, "queueCount": 6, "unloadTime": 0.5}]},
            {"uniqueID": "ST00", "icon": "icons/ST00", "displayName": "Carousel", "levels": [
                {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10},
                {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10}]},
            {"uniqueID": "ST01", "icon": "icons/ST01", "displayName": "Teacups",
             "levels": [{"thisLevel": 1, "ticketPrice": 2, "capacity": 4, "duration": 8}]},
            {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
            {"uniqueID": "PM00", "displayName": "Sky Wheel", "levels": [)" +
                                                    PremiumRideLevels() + R"(]},
            {"uniqueID": "BR00", "icon": "icons/BR00", "displayName": "Bridge", "isBridge": true,
             "levels": [{"thisLevel": 1}]}])");
        // experienceNeeded is the running total at which that level is reached, so the bar of
        // level 3 ends at the 300 of row 4. The coins and gems of a row are paid on reaching it,
        // and with no fifth row level 4 is the last.
        Design("database/experienceLevelDatas.json", R"([
            {"parkLevel": 1, "experienceNeeded": 0, "rewardVar1": "ST00", "rewardVar2": "PR00", "coinQuantity": 10},
            {"parkLevel": 2, "experienceNeeded": 100, "rewardVar1": "ST01", "rewardVar2": "BR00", "coinQuantity": 20,
             "gemQuantity": 1},
            {"parkLevel": 3, "experienceNeeded": 200, "coinQuantity": 30, "gemQuantity": 2},
            {"parkLevel": 4, "experienceNeeded": 300, "coinQuantity": 40, "gemQuantity": 3}])");
        Design("database/iapData.json", R"({"iapContents": [
            {"Use": true, "UID": "IAP00", "LinkStructures": "PM00", "StoreType": "BundlePack",
             "PurchaseType": "IAP", "Sku": "tideway_premium", "StructureReward": "PM00"}]})");
        // All three are speed boosters with different durations, so the 30 seconds seen after a
        // level-up can only be those of "BS00".
        Design("database/boosterData.json", R"({"data": [
            {"uniqueID": "BS00", "data": {"Booster_Type": "Speed", "Booster_Duration": 30}},
            {"uniqueID": "BS01", "data": {"Booster_Type": "Speed", "Booster_Duration": 10}},
            {"uniqueID": "BS02", "data": {"Booster_Type": "Speed", "Booster_Duration": 20}}]})");
        // From 1000 EXP on, the doubled level-up reward needs no video, whatever the park level.
        Design("database/expUnlocksData.json", R"({"data": [
            {"UnlockFeature": "parkUpgradeDoubleEffect", "EXP_requirement": 1000}]})");
        Design("database/hardCurrencyData.json",
               R"({"icon": "icons/gem", "displayName": "Gems", "uniqueID": "hard", "currencyType": "hard"})");
        // Two rows allow two prestiges. The tickets are rewardVar_1; the coins and gems of
        // rewardVar_2 and rewardVar_3 are in the offer but are not paid.
        Design("database/prestigeData.json", R"({"prestigeLevelData": [{"worldId": "TestWorld", "data": [
            {"prestigeLevel": 1, "PrestigeCost": 100, "showLevelRequirement": 2, "parkLevelRequirement": 3,
             "ticketMultiplier": 2.5, "rewardVar_1": 7, "rewardVar_2": 1000, "rewardVar_3": 50},
            {"prestigeLevel": 2, "PrestigeCost": 5000, "showLevelRequirement": 3, "parkLevelRequirement": 4,
             "ticketMultiplier": 4, "rewardVar_1": 9}]}]})");
        // The uids must match those of the structures' design, and the island names become part of
        // the paths that tests look up, as in "Island1/PM00".
        Write(root_ / "world" / "TestWorld.json", R"({
          "name": "TestWorld", "maximumVisitor": 12,
          "islands": [
            {"name": "Island0", "center": [0, 0, 0], "structures": [
               {"uid": "PR00", "kind": "pier", "at": [-10, 0, 0]},
               {"uid": "ST00", "kind": "ride", "at": [-11, 0, -11], "model": "carousel", "earn": true}]},
            {"name": "Island1", "center": [40, 0, 0], "structures": [
               {"uid": "ST01", "kind": "ride", "at": [-11, 0, -11], "earn": true},
               {"uid": "PM00", "kind": "ride", "at": [11, 0, -11], "earn": true}]},
            {"name": "Island2", "center": [80, 0, 0], "structures": [
               {"uid": "ST02", "kind": "ride", "at": [-11, 0, -11], "earn": true}]},
            {"name": "Island3", "center": [120, 0, 0], "structures": [
               {"uid": "BR00", "kind": "bridge", "at": [0, 0, 12], "to": "Island0"}]}
          ]})");
    }

    void Design(const std::string& name, const std::string& text) { Write(root_ / "design" / name, text); }

    // Launches and runs until the loading screen is gone.
    void Start(const std::string& saveText) {
        // A save text is taken as it is, and an empty one starts a new park.
        Launch(saveText);
        RunSeconds(4.0f);
    }
    // Stops the process and starts it again on what it saved.
    void Relaunch() {
        // The old process must be gone before the new one starts. This also drops the listeners of
        // the game's events, so a test has to subscribe again afterwards.
        launcher_.reset();
        // Without a text the launch goes on from the save already on disk.
        Launch();
        RunSeconds(4.0f);
    }

    // A wrong path fails the test here with its name, even where the caller expects false. The
    // null is still returned, so callers must check it.
    static engine::GameObject* Object(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static bool Click(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        // False when there is no button or when the button refuses, for example because it is
        // hidden.
        return button && button->Click();
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = Object(path);
        // Looks at the parents too: an active button in a closed panel is not shown.
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing text component apart from a text that is really empty.
        return text ? text->text : "<no text>";
    }
    // Reads the saved balance, not the number on the screen, which may still be counting up.
    float Coins() { return SuperBigFloat::ToFloat(save().data.softCurrency); }
    float Gems() { return SuperBigFloat::ToFloat(save().data.hardCurrency); }
};

// A returning player at park level 3 with 250 EXP, its reward collected.
inline std::string LevelThreeSave(float coins = 500) {
    // to_string writes 500 as 500.000000, which JSON reads as the same number. With isGetReward
    // true, start-up pays nothing and the coins stay as given here.
    return R"({"isTutorialSuccess": true, "softCurrency": {"value": )" + std::to_string(coins) +
           R"(, "notation": 0}, "hardCurrency": {"value": 12, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
            {"uniqueID": "ST01", "lv": 1}, {"uniqueID": "BR00", "lv": 1}]},
        "experience": {"currentExp": {"value": 250, "notation": 0}, "lv": 3, "isGetReward": true}})";
}

}  // namespace isle_test
