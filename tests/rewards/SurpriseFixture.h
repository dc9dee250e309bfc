/*
 * Builds the design tables, the world and the tuning for tests of floating chests and guest
 * emojis, then gives those tests ways to look into the running game. SetUp writes its files after
 * the base fixture's setup, and a test can replace the tuning or a reward order with another call.
 * The lookups search the live scene by path, so they need a launched game. TapBox and TapBubble
 * both go through TapOn, which moves the main camera and leaves it there. The sandbox ad state
 * belongs to the whole process, so it is cleared before and after a test.
 */
#pragma once
// The small park with floating chest spots, the chest and emoji reward orders, the boosters
// they grant and short timers, launched through the real start-up. Taps go through the
// scene's Tap with the camera turned towards what is tapped, as a player would turn it.

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "park/Tap.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "rewards/Emoji.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/GuestEmojiManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace isle_test {

// A returning player (tutorial done, pier and two rides) with `exp` experience and the
// save fields given.
inline std::string SurpriseSave(float exp, const std::string& more = "") {
    // The object stays open until the return adds the last brace, so further fields can follow.
    // The number goes through std::to_string: 100 becomes 100.000000 with notation 0.
    std::string text = R"({"isTutorialSuccess": true, "softCurrency": {"value": 100, "notation": 0},
        "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
                                             {"uniqueID": "ST01", "lv": 1}]},
        "experience": {"currentExp": {"value": )" +
                       std::to_string(exp) + R"(, "notation": 0}, "lv": 2, "isGetReward": true})";
    // `more` is bare fields without outer braces or a leading comma. The comma is added here and
    // left out when `more` is empty, because JSON allows no trailing comma.
    if (!more.empty()) text += ", " + more;
    return text + "}";
}

class SurpriseFixture : public ProgressionFixture {
protected:
    // Tuning writes these same constants into gamedata.json, so a test that waits by them stays in
    // step with what the game was given.
    static constexpr float kBoxTimer = 20;
    static constexpr float kVideoTimer = 15;
    static constexpr float kHeartTimer = 10;

    void SetUp() override {
        // The base goes first, so a file written below replaces one of the same name from the
        // base.
        ProgressionFixture::SetUp();
        // The defaults set both the normal emoji chance and its coin factor to 0. A test that
        // wants those emojis calls Tuning again with its own values.
        Tuning();
        // ST00 has two levels because SurpriseSave stores it at level 2. ST02, PM00 and BR00 are
        // in the design and the world but not in that save.
        Design("database/structuresDatas.json", R"([
            {"uniqueID": "PR00", "displayName": "Pier", "levels": [
                {"thisLevel": 1, "ticketPrice": 1, "capacity": 4, "duration": 20, "queueCount": 6,
                 "unloadTime": 0.5}]},
            {"uniqueID": "ST00", "displayName": "Carousel", "levels": [
                {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10},
                {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10}]},
            {"uniqueID": "ST01", "displayName": "Teacups",
             "levels": [{"thisLevel": 1, "ticketPrice": 2, "capacity": 4, "duration": 8}]},
            {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
            {"uniqueID": "PM00", "displayName": "Sky Wheel", "levels": [{"thisLevel": 1, "capacity": 4}]},
            {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])");
        // The Speed durations run 30, 10, 20 by id, so picking by id order and picking by length
        // give different boosters. The two Coin rows differ in both multiplier and duration.
        Design("database/boosterData.json", R"({"data": [
            {"uniqueID": "BS00", "data": {"Booster_Type": "Speed", "Booster_Duration": 30}},
            {"uniqueID": "BS01", "data": {"Booster_Type": "Speed", "Booster_Duration": 10}},
            {"uniqueID": "BS02", "data": {"Booster_Type": "Speed", "Booster_Duration": 20}},
            {"uniqueID": "BC01", "data": {"Booster_Type": "Coin", "Booster_Multiplier": 2, "Booster_Duration": 300}},
            {"uniqueID": "BC02", "data": {"Booster_Type": "Coin", "Booster_Multiplier": 3,
                                          "Booster_Duration": 5400}}]})");
        // The two thresholds differ on purpose of range: a save with 110 experience reaches the
        // 100 of FloatingBox but not the 120 of VideoEmoji.
        Design("database/expUnlocksData.json", R"({"data": [
            {"UnlockFeature": "FloatingBox", "EXP_requirement": 100},
            {"UnlockFeature": "VideoEmoji", "EXP_requirement": 120}]})");
        // The order mixes rows with only `amount`, rows with only `amountAds` (0 and 3), one with
        // both (1 and 3) and a fraction (0.5).
        ChestOrder(R"([
            {"reward": "softCurrency", "amount": 2, "amountAds": 0},
            {"reward": "hardCurrency", "amount": 0, "amountAds": 3},
            {"reward": "hardCurrency", "amount": 1, "amountAds": 3},
            {"reward": "coinBooster", "amount": 1, "amountAds": 0},
            {"reward": "speedBooster", "amount": 0, "amountAds": 2},
            {"reward": "softCurrency", "amount": 0.5, "amountAds": 0}])");
        EmojiOrder(R"([
            {"reward": "softCurrency", "amount": 60, "amountAds": 0},
            {"reward": "hardCurrency", "amount": 0, "amountAds": 3},
            {"reward": "speedBooster", "amount": 0, "amountAds": 2}])");
        // Two chest spots by every island.
        Write(root_ / "world" / "TestWorld.json", R"({
          "name": "TestWorld", "maximumVisitor": 12,
          "islands": [
            {"name": "Island0", "center": [0, 0, 0], "chests": 2, "structures": [
               {"uid": "PR00", "kind": "pier", "at": [-10, 0, 0]},
               {"uid": "ST00", "kind": "ride", "at": [-11, 0, -11], "model": "carousel", "earn": true}]},
            {"name": "Island1", "center": [40, 0, 0], "chests": 2, "structures": [
               {"uid": "ST01", "kind": "ride", "at": [-11, 0, -11], "earn": true},
               {"uid": "PM00", "kind": "ride", "at": [11, 0, -11], "earn": true}]},
            {"name": "Island2", "center": [80, 0, 0], "chests": 2, "structures": [
               {"uid": "ST02", "kind": "ride", "at": [-11, 0, -11], "earn": true}]},
            {"name": "Island3", "center": [120, 0, 0], "chests": 2, "structures": [
               {"uid": "BR00", "kind": "bridge", "at": [0, 0, 12], "to": "Island0"}]}
          ]})");
        // These are static calls on state that outlives a fixture, so settings left by an earlier
        // test would otherwise carry over into this one.
        platform::SandboxAds::Reset();
        platform::SandboxAds::ResetSettings();
    }

    void TearDown() override {
        // The ads are reset after the base teardown, so whatever that teardown still does to them
        // is cleared as well.
        ProgressionFixture::TearDown();
        platform::SandboxAds::Reset();
        platform::SandboxAds::ResetSettings();
    }

    // The tuning with the fixture's timers and the given emoji chance and coin factor.
    void Tuning(float emojiChance = 0, float emojiCoinReward = 0) {
        // Each call supplies the whole text of gamedata.json, not just the changed values.
        // std::to_string keeps six decimals, so a chance of 0.25 is written as 0.250000.
        Design("gamedata.json", R"({"isSpawnVisitor": true, "isSpawnBoat": true, "visitorSpeed": 1.5,
            "boatSpeed": 2, "structureConsumeCooldown": 0.5, "maxHourIdleEarn": 8, "minIdleTime": 60,
            "idleMultiplier": 1, "structureBoosterMultiplier": 2, "pierBoosterMultiplier": 1.5,
            "visitorBoosterMultiplier": 1.25, "floatingBoxAppearTimer": )" +
                                    std::to_string(kBoxTimer) + R"(, "videoEmojiAppearTimer": )" +
                                    std::to_string(kVideoTimer) + R"(, "heartEmojiAppearTimer": )" +
                                    std::to_string(kHeartTimer) + R"(, "normalEmojiChance": )" +
                                    std::to_string(emojiChance) + R"(, "normalEmojiCoinReward": )" +
                                    std::to_string(emojiCoinReward) + "}");
    }
    void ChestOrder(const std::string& entries) {
        // `entries` must be a complete JSON array with its brackets, since it is put in as the
        // value of rewardOrder unchanged.
        Design("database/floatingChestBoxOrder.json", R"({"rewardOrder": )" + entries + "}");
    }
    void EmojiOrder(const std::string& entries) {
        Design("database/emojiOrder.json", R"({"rewardOrder": )" + entries + "}");
    }

    // Gives null while the world object is not in the scene, so a caller can ask before or after
    // launch.
    static World* TheWorld() {
        engine::GameObject* go = engine::GameObject::Find("WorldSpawn/TestWorld");
        return go ? go->GetComponent<World>() : nullptr;
    }
    static GuestEmojiManager* Manager() {
        engine::GameObject* go = engine::GameObject::Find("GuestEmojiManager");
        return go ? go->GetComponent<GuestEmojiManager>() : nullptr;
    }
    // The found object is used at once, with no null check as in TheWorld, so the UI must already
    // be up.
    static Floating_Chest_Box_Panel* ChestPanel() {
        return Object("UI/Floating_Chest_Box_Panel")->GetComponent<Floating_Chest_Box_Panel>();
    }
    static EmojiPanel* TheEmojiPanel() { return Object("UI/EmojiPanel")->GetComponent<EmojiPanel>(); }
    // Spots come in the order the save holds them, and a spot stored twice appears twice.
    std::vector<int> SavedBoxes() {
        std::vector<int> spots;
        for (const auto& entry : save().data.floatingChestBoxInventory.data) spots.push_back(entry.index);
        return spots;
    }

    // A tap on the object as the player makes it: the camera turned to look at it from a
    // little way off, then a ray through its point on the screen. False when the tap would
    // not be for this object.
    static bool TapOn(engine::GameObject* target, glm::vec3 aim = glm::vec3(0.0f)) {
        engine::Camera* camera = engine::Camera::main();
        if (!target || !camera) return false;
        // `aim` is added in world axes; the target's rotation and scale do not change it.
        const glm::vec3 at = target->transform().position() + aim;
        // The camera stands 14 up and 16 back along z, about 21 units from the point, and looks
        // down at it.
        camera->transform()->SetPosition(at + glm::vec3(0.0f, 14.0f, -16.0f));
        camera->transform()->LookAt(at);
        const glm::vec3 screen = camera->WorldToScreenPoint(at);
        auto* tap = engine::GameObject::Find("Tap")->GetComponent<Tap>();
        // Pick asks first, with the same screen point, what a tap would hit. If something else is
        // in front, no tap is sent, though the camera has already moved.
        if (tap->Pick(glm::vec2(screen)) != target) return false;
        tap->DoRay(glm::vec2(screen));
        return true;
    }
    // The chest box's tap point and the bubble's, in their own units above their origins.
    static bool TapBox(IFloatingChest* box) { return box && TapOn(box->gameObject(), {0, 1.0f, 0}); }
    // A null emoji gives false before its object is asked for, as a null box does in TapBox.
    static bool TapBubble(Emoji* emoji) { return emoji && TapOn(emoji->gameObject(), {0, 0.9f, 0}); }
};

}  // namespace isle_test
