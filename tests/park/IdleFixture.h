#pragma once
// The small park with a paying pier, so it earns while away: the pier brings 12 visitors
// a minute and earns 12 coins a minute, the carousel (level 2, 24 riders a minute at 3
// coins) is held to those 12 visitors: (36 + 12) / 60 = 0.8 coins a second, 0.4 with the
// idle multiplier of 0.5. Away time is capped at 2 hours; offers need more than 60 s.

#include <string>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/SaveDateTime.h"
#include "tests/park/ParkFixture.h"

namespace isle_test {

class IdleFixture : public ParkFixture {
public:
    // The fixture's launch time moved by `seconds`, as a save's date text.
    static std::string QuitText(double secondsFromLaunch) {
        return SaveDateTime::ToText(
            engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0).AddSeconds(secondsFromLaunch));
    }

protected:
    static constexpr const char* kStructures = R"([
        {"uniqueID": "PR00", "displayName": "Pier", "levels": [
            {"thisLevel": 1, "ticketPrice": 1, "capacity": 4, "duration": 20, "queueCount": 6, "unloadTime": 0.5}]},
        {"uniqueID": "ST00", "displayName": "Carousel", "levels": [
            {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10,
             "queueCount": 6},
            {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10,
             "queueCount": 6}]},
        {"uniqueID": "ST01", "displayName": "Teacups", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
        {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
        {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])";

    void SetUp() override {
        ParkFixture::SetUp();
        Write(root_ / "design" / "database/structuresDatas.json", kStructures);
        Write(root_ / "design" / "gamedata.json", R"({"isSpawnVisitor": true, "idleMultiplier": 0.5,
            "maxHourIdleEarn": 2, "minIdleTime": 60, "videoEmojiAppearTimer": 180, "floatingBoxAppearTimer": 240,
            "heartEmojiAppearTimer": 300, "structureConsumeCooldown": 0.5})");
        Write(root_ / "design" / "database/expUnlocksData.json", R"({"data": [
            {"UnlockFeature": "FloatingBox", "EXP_requirement": 100},
            {"UnlockFeature": "VideoEmoji", "EXP_requirement": 200}]})");
        platform::SandboxAds::Reset();
        platform::SandboxAds::ResetSettings();
    }

    void TearDown() override {
        ParkFixture::TearDown();
        platform::SandboxAds::Reset();
        platform::SandboxAds::ResetSettings();
    }

    // A returning player (experience 150: chest boxes unlocked, video emoji not) with a
    // quit time and the given timers.
    static std::string SaveText(const std::string& dtOnQuit, const std::string& extra = "") {
        return R"({"isTutorialSuccess": true, "dtOnQuit": ")" + dtOnQuit + R"(",
            "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
                                                 {"uniqueID": "ST01", "lv": 1}]},
            "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true},
            "heartEmojiTimePass": 100, "questInventory": {"delayTimer": 100})" +
               extra + "}";
    }

    World* world() { return engine::GameObject::Find("WorldSpawn/TestWorld")->GetComponent<World>(); }
};

}  // namespace isle_test
