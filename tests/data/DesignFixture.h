/*
 * Builds design data as a map from file name to JSON text, so tests can load it without a folder
 * on disk. MinimalDesignTexts gives every name from DesignData::FileNames() a text, and
 * ParkDesignTexts starts from that result and overwrites entries with filled ones. Both return a
 * fresh map by value, so a test may alter an entry without touching the data of another test.
 */
#pragma once
// Design data texts for tests: the smallest set that loads, and a small park that uses
// every kind of value. Tests change one file of a set to show one behaviour.

#include <string>

#include "data/DesignData.h"

namespace isle_test {

// Every file present, every table empty, the currencies named.
inline DesignData::Texts MinimalDesignTexts() {
    DesignData::Texts texts;
    // The names come from DesignData, so a file added to that list gets a text here by itself.
    // This loop must run first, because it would overwrite the arrays and currencies set below.
    for (const std::string& name : DesignData::FileNames()) texts[name] = "{}";
    // These files hold an array at the top level, so the empty object from the loop above has the
    // wrong shape for them.
    for (const char* list : {"visitorsDatas", "structuresDatas", "questData", "structuresSkinsDatas",
                             "iapRewardDatas", "experienceLevelDatas"}) {
        // The key must match the listed name exactly: a misspelt one would add a new entry and
        // leave the object in place.
        texts[std::string("database/") + list + ".json"] = "[]";
    }
    // Each row pairs a file's stem with the word that serves as both its identifier and its
    // currency type.
    const char* currencies[][2] = {
        {"softCurrencyData", "soft"},
        {"hardCurrencyData", "hard"},
        {"prestigeCurrencyData", "prestige"},
        {"heartCurrencyData", "heart"},
        {"iapCurrencyData", "iap"},
        {"watchAdsCurrencyData", "watchAds"},
        {"finishQuestCurrencyData", "finishQuest"},
    };
    for (const auto& c : currencies) {
        // The row for soft gives database/softCurrencyData.json the text {"uniqueID": "soft",
        // "currencyType": "soft"}. The first literal is made a std::string because two character
        // pointers cannot be joined with a plus.
        texts[std::string("database/") + c[0] + ".json"] =
            std::string(R"({"uniqueID": ")") + c[1] + R"(", "currencyType": ")" + c[1] + R"("})";
    }
    return texts;
}

// A small park: two rides with levels and skins, a bridge, boosters, quests, offers, ...
inline DesignData::Texts ParkDesignTexts() {
    // Files not set below keep their minimal text, for example the hard and heart currencies.
    DesignData::Texts texts = MinimalDesignTexts();
    texts["gamedata.json"] = R"({"isSpawnVisitor": true, "isSpawnBoat": true, "visitorSpeed": 1.5,
        "boatSpeed": 2, "structureConsumeCooldown": 0.5, "maxHourIdleEarn": 8, "normalEmojiChance": 12.5,
        "isHideBoatsStateText": true})";
    texts["database/visitorsDatas.json"] = R"([{"speed": 0}, {"speed": 2.25}])";
    // Effect_Type comes both as a name and as a number, and the last skin leaves out its icon and
    // names. Each uniqueID here is listed again in the skinsDatas of the ride named by
    // Target_Structure, so rename both together.
    texts["database/structuresSkinsDatas.json"] = R"([
        {"icon": "skins/ST0000", "displayName": "Classic", "uniqueID": "ST0000", "description": "",
         "data": {"Target_Structure": "ST00", "Effect_Type": "None"}, "model": "ST00_00"},
        {"icon": "skins/ST0001", "displayName": "Gold", "uniqueID": "ST0001", "description": "Shiny",
         "data": {"Target_Structure": "ST00", "Effect_Type": "TicketPrice", "Effect_Multiplier": 1.5,
                  "Unlock_At_Lv": 3, "Price": 40}, "model": "ST00_01"},
        {"uniqueID": "ST0100", "data": {"Target_Structure": "ST01", "Effect_Type": 1, "Effect_Qty": 1.9},
         "model": "ST01_00"}])";
    // Amounts appear as a plain number (10), an exponent (2.5e12), a quoted decimal ("2.5"), a
    // quoted run of digits and an object with value and notation. Level 2 of ST00 and the later
    // rides leave fields out, so loading them also exercises absent keys.
    texts["database/structuresDatas.json"] = R"([
        {"icon": "icons/ST00", "displayName": "Teacups", "uniqueID": "ST00", "description": "Spin <b>fast</b>",
         "unlockAtLv": 1, "levels": [
            {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "upgradeCostHardCurrency": 0, "ticketPrice": "2.5",
             "BoosterAdj": 0.1, "capacity": 4, "duration": 15, "queueCount": 6, "unloadTime": 0.25,
             "levelTargetGemReward": 0},
            {"thisLevel": 2, "upgradeCostSoftCurrency": "1234567890123", "ticketPrice": {"value": 1.5, "notation": 1},
             "capacity": 5, "duration": 14.5, "queueCount": 6, "levelTargetGemReward": 5}],
         "isBridge": false, "skinsDatas": ["ST0000", "ST0001"], "consumeCooldown": 0, "releaseCooldown": 1.25},
        {"uniqueID": "ST01", "displayName": "Carousel", "unlockAtLv": 2,
         "levels": [{"thisLevel": 1, "upgradeCostHardCurrency": 30, "ticketPrice": 2.5e12, "capacity": 8}],
         "skinsDatas": ["ST0100"]},
        {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])";
    // The passive and ride amounts stand twice, in the list and in the fields beside it. A test
    // that changes one copy leaves the other as it was.
    texts["database/experienceDatas.json"] = R"({"data": [
        {"experienceSource": "Passive", "amount": 1, "frequencyInSec": 10},
        {"experienceSource": "guest finish ride", "amount": 2}],
        "passiveExp": 1, "passiveExpCooldown": 10, "guestFinishRideExp": 2})";
    // BS00 fills the fields ending in _Free, BC03 the plain ones with a duration of 0. The offer
    // IAP00 below names BC03 as its reward.
    texts["database/boosterData.json"] = R"({"data": [
        {"icon": "icons/BS00", "displayName": "Speed", "uniqueID": "BS00",
         "data": {"Booster_Type": "Speed", "Booster_Usage": "free", "Booster_Multiplier_Free": 2,
                  "Booster_Duration_Free": 60, "Booster_CoolDown_Free": 300}},
        {"uniqueID": "BC03", "data": {"Booster_Type": "Coin", "Booster_Multiplier": 2, "Booster_Duration": 0}}]})";
    texts["database/worldData.json"] = R"({"worlds": ["World01"]})";
    texts["database/softCurrencyData.json"] =
        R"({"icon": "icons/coin", "displayName": "Quibbo Coins", "uniqueID": "soft", "currencyType": "soft"})";
    // The type is a number here, while the minimal set writes the same file's type as a word.
    texts["database/prestigeCurrencyData.json"] =
        R"({"icon": "icons/ticket", "displayName": "Silver Ticket", "uniqueID": "prestige", "currencyType": 2})";
    texts["database/questSequence.json"] = R"({"difficultSeq": [1, 1, 2, 3]})";
    // The description uses Parameter2 before Parameter1, so filling the placeholders by position
    // instead of by name would swap them. Parameter1 is quoted although it is a count, and Q01 has
    // no description or parameters at all.
    texts["database/questData.json"] = R"([
        {"displayName": "Upgrade", "uniqueID": "Q00", "description": "Upgrade {[Parameter2]} {[Parameter1]} times",
         "data": {"Group": "Tutorial", "StartExp": 0, "EndExp": 10, "Difficulty": 1,
                  "Type": "structure_Upgrade_General", "Parameter1": "3", "Parameter2": "ST00",
                  "Reward": "Coin", "Reward_Qty": 2}},
        {"uniqueID": "Q01", "data": {"Type": "emoji_Click", "Reward": "Gem"}}])";
    texts["database/iapData.json"] = R"({"iapContents": [
        {"Use": true, "UID": "IAP00", "LinkStructures": "PM00", "ParkLvReq": 2, "Name": "Premium",
         "BundleType": "SpecialOffers", "StoreType": "BundlePack", "PurchaseType": "IAP", "PurchaseCost": "4.99",
         "Sku": "tideway_premium", "IsConsumable": false, "Rarity": 4, "IsHot": true, "GemReward": 100,
         "BoosterReward": "BC03", "StructureReward": "PM00"},
        {"Use": true, "UID": "IAP01", "StoreType": "Gem", "PurchaseType": "WatchVideo", "GemReward": 5}]})";
    // The entries are not in order of their requirement: 1500 comes before 200.
    texts["database/expUnlocksData.json"] = R"({"data": [
        {"UnlockFeature": "FloatingBox", "EXP_requirement": 1500, "Description": "Chests"},
        {"UnlockFeature": "VideoEmoji", "EXP_requirement": 200}]})";
    texts["database/iapRewardDatas.json"] = R"([{"icon": "icons/IAP00", "uniqueID": "IAP00"}])";
    // experienceNeeded is a number in one row and a quoted number in the next. Level 2 rewards
    // ST01, whose unlockAtLv is also 2.
    texts["database/experienceLevelDatas.json"] = R"([
        {"parkLevel": 1, "experienceNeeded": 0},
        {"parkLevel": 2, "experienceNeeded": "100", "rewardType1": "Structure", "rewardVar1": "ST01",
         "coinQuantity": 50, "gemQuantity": 2}])";
    // The worldId matches the one world in worldData.json. rewardVar_1 is a number here, whereas
    // rewardVar1 in the experience levels is text.
    texts["database/prestigeData.json"] = R"({"prestigeLevelData": [{"worldId": "World01", "data": [
        {"prestigeLevel": 1, "PrestigeCost": 1e6, "showLevelRequirement": 8, "parkLevelRequirement": 10,
         "ticketMultiplier": 1.5, "rewardType_1": "Prestige", "rewardVar_1": 3}]}]})";
    // Both ranks share the identifier T1, so only the identifier and rank together tell them
    // apart.
    texts["database/taskData.json"] = R"({"tasksDatas": [{"taskGroup": "Achievement", "data": [
        {"uniqueID": "T1", "description": "Ride {[Quantity]}", "rank": 1, "quantity": 10, "coinQuantity": 5},
        {"uniqueID": "T1", "description": "Ride {[Quantity]}", "rank": 2, "quantity": 50, "gemQuantity": 1}]}]})";
    texts["database/floatingChestBoxOrder.json"] = R"({"rewardOrder": [
        {"reward": "softCurrency", "amount": 2}, {"reward": "coinBooster", "amount": 1, "amountAds": 2}]})";
    texts["database/emojiOrder.json"] = R"({"rewardOrder": [{"reward": "hardCurrency", "amount": 1}]})";
    return texts;
}

}  // namespace isle_test
