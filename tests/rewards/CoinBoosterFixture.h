#pragma once
// The earning small park with every coin booster: "BC00" (x2 for 30 s after a video, then
// 20 s of cool-down), "BC01" and "BC02" (x2, guests and chests), and the shop's "BC03" (x2
// for ever), "BC04" (x10 for 60 s), "BC05" (x10 for 12 h) and "BC06" (x4 for 7 days).
// Chest boxes unlock at 100 EXP, video emoji at 200 and the video coin booster at 300.

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "progression/ExperiencePanel.h"
#include "rewards/CoinBoosterContent.h"
#include "rewards/CoinBoosterPanel.h"
#include "tests/park/IdleFixture.h"

namespace isle_test {

class CoinBoosterFixture : public IdleFixture {
protected:
    static constexpr const char* kPanel = "UI/CoinBoosterPanel/Body/";
    static constexpr const char* kMenuButton = "UI/MainMenu/bottomWidget/MoreButtons/coinBoosterButton";

    void SetUp() override {
        IdleFixture::SetUp();
        Design("database/boosterData.json", R"({"data": [
            {"icon": "icons/booster/coin_x2", "displayName": "Video Coin Booster", "uniqueID": "BC00",
             "data": {"Booster_Type": "Coin", "Booster_Multiplier": 2, "Booster_Duration": 30,
                      "Booster_CoolDown": 20}},
            {"uniqueID": "BC01", "displayName": "Guest Coin Booster",
             "data": {"Booster_Multiplier": 2, "Booster_Duration": 300}},
            {"uniqueID": "BC02", "displayName": "Chest Coin Booster",
             "data": {"Booster_Multiplier": 2, "Booster_Duration": 300}},
            {"uniqueID": "BC03", "displayName": "Forever Double", "data": {"Booster_Multiplier": 2}},
            {"uniqueID": "BC04", "data": {"Booster_Multiplier": 10, "Booster_Duration": 60}},
            {"uniqueID": "BC05", "data": {"Booster_Multiplier": 10, "Booster_Duration": 43200}},
            {"uniqueID": "BC06", "data": {"Booster_Multiplier": 4, "Booster_Duration": 604800}}]})");
        std::string offers;
        for (const char* uid : {"BC03", "BC04", "BC05", "BC06"}) {
            if (!offers.empty()) offers += ",";
            offers +=
                R"({"Use": true, "UID": "BO)" + std::string(uid + 2) +
                R"(", "StoreType": "Booster", "PurchaseType": "Gem", "PurchaseCost": "60", "BoosterReward": ")" +
                uid + R"("})";
        }
        Design("database/iapData.json", R"({"iapContents": [)" + offers + "]}");
        Design("database/expUnlocksData.json", R"({"data": [
            {"UnlockFeature": "FloatingBox", "EXP_requirement": 100},
            {"UnlockFeature": "VideoEmoji", "EXP_requirement": 200},
            {"UnlockFeature": "VideoCoinBooster", "EXP_requirement": 300}]})");
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void Design(const std::string& name, const std::string& text) { Write(root_ / "design" / name, text); }

    // A returning player with `exp` experience who quit `secondsAway` ago, with any fields given.
    static std::string Save(float exp, double secondsAway = 30, const std::string& more = "") {
        std::string text = R"({"isTutorialSuccess": true, "dtOnQuit": ")" + QuitText(-secondsAway) + R"(",
            "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
                                                 {"uniqueID": "ST01", "lv": 1}]},
            "experience": {"currentExp": {"value": )" +
                           std::to_string(exp) + R"(, "notation": 0}, "lv": 2, "isGetReward": true})";
        if (!more.empty()) text += ", " + more;
        return text + "}";
    }

    // Launches and runs until the loading screen is gone, hearing the multiplier from the start.
    void Start(const std::string& saveText) {
        Launch(saveText);
        Listen();
        RunSeconds(4.0f);
    }
    // The phone pauses the game (which saves), time passes, and the game starts again.
    void Relaunch(double secondsAway) {
        launcher_->engine().SendApplicationPause(true);
        engine::Clock::Skip(secondsAway);
        launcher_.reset();
        Launch();
        Listen();
        RunSeconds(4.0f);
    }
    void Listen() {
        heard.clear();
        multiplierSub = CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe(
            [this](float m) { heard.push_back(m); });
    }

    // Experience gained the way the park gains it (guests, rides, the passive timer).
    static void GainExp(float exp) {
        engine::GameObject::Find("UI/LevelUpPanel")->GetComponent<ExperiencePanel>()->RefreshEXPVisual(exp);
    }
    static CoinBoosterPanel* Panel() {
        return engine::GameObject::Find("UI/CoinBoosterPanel")->GetComponent<CoinBoosterPanel>();
    }
    static CoinBoosterContent* View(const std::string& uid) { return Panel()->GetContent(uid); }
    CoinBoosterInventory& Inventory() { return save().data.coinBoosterInventory; }
    Structures* Ride(const std::string& uid) {
        for (Structures* s : world()->GetWorldStructures()) {
            if (s->GetStructureData().uniqueID == uid) return s;
        }
        ADD_FAILURE() << "no ride " << uid;
        return nullptr;
    }
    float Price(const std::string& uid) {
        return SuperBigFloat::ToFloat(Ride(uid)->GetStructureData().TicketPrice());
    }

    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text " + path + ">";
    }
    static bool Click(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->Click();
    }

    std::vector<float> heard;  // every multiplier announced since the last launch
    engine::Subscription multiplierSub;
};

}  // namespace isle_test
