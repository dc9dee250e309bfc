/*
 * Prepares a shop test by writing its catalogue and booster tables to disk, then launching the
 * game, subscribing to the shop's events and letting two seconds of game time pass. A test calls
 * Start first, since SetUp itself launches nothing and the lookups need the running game's
 * objects. It then acts through Buy or the panel and reads back the save, the views or the
 * recorded lines. The lines gather in events_ until TakeEvents empties it. Store, ads and network
 * settings belong to the whole process, so they are reset around each test.
 */
#pragma once
// The real game on the small park with a small shop catalogue, the sandbox store and the
// sandbox ads; every event the shop raises is written down as a line ("success GM0100",
// "send hard 80", ...).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/PlayerPrefs.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"
#include "platform/RuntimePlatforms.h"
#include "platform/SandboxAds.h"
#include "platform/SandboxStore.h"
#include "save/PlayerSave.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"
#include "tests/park/ParkFixture.h"
#include "ui/UI_Panel.h"

namespace isle_test {

// Tests depend on these exact rows. Of the twelve, SP0200 is unlisted and LV0900 needs park level
// 9, so a level 2 player sees ten. At level 9, with FP0300 bought and SP0100 expired, nine are
// left. CN0400 costs 100 less 20 percent, so its button reads 80, and FP0300's 3725 seconds show
// as 1h 2m 5s. A row added here also shifts the expected list and the scroll arithmetic in the
// tests. The text must not contain a closing bracket followed by a quote, which would end the raw
// string.
inline const char* kStoreCatalogue = R"({"iapContents": [
  {"Use": true, "UID": "GM0100", "Name": "Handful of Munni", "StoreType": "Gem", "PurchaseType": "IAP",
   "PurchaseCost": "0.99", "Sku": "tideway_gempack_1", "IsConsumable": true, "GemReward": 80,
   "Rarity": 5, "IsHot": true},
  {"Use": true, "UID": "CN0400", "Name": "Coin Bag", "StoreType": "Coin", "PurchaseType": "Gem",
   "PurchaseCost": "100", "DiscountPerc": 20, "CoinReward": 5000},
  {"Use": true, "UID": "CN0600", "Name": "Free Coins", "StoreType": "Coin", "PurchaseType": "WatchVideo",
   "PurchaseCost": "0", "CoinReward": 1000},
  {"Use": true, "UID": "BO0000", "Name": "Forever Double", "StoreType": "Booster", "PurchaseType": "IAP",
   "PurchaseCost": "7.99", "Sku": "tideway_booster_0", "IsConsumable": false, "BoosterReward": "BC03"},
  {"Use": true, "UID": "BO0400", "Name": "Gem Coin Rush", "StoreType": "Booster", "PurchaseType": "Gem",
   "PurchaseCost": "60", "BoosterReward": "BC04"},
  {"Use": true, "UID": "SP0100", "Name": "Starter Pack", "StoreType": "BundlePack", "BundleType": "SpecialOffers",
   "PurchaseType": "IAP", "PurchaseCost": "1.99", "Sku": "tideway_starterpack_1", "IsConsumable": true,
   "CoinReward": 20000, "GemReward": 300, "HeartReward": 2, "BoosterReward": "BC04"},
  {"Use": false, "UID": "SP0200", "Name": "Builder Pack", "StoreType": "BundlePack", "BundleType": "SpecialOffers",
   "PurchaseType": "IAP", "PurchaseCost": "4.99", "Sku": "tideway_starterpack_2", "GemReward": 800},
  {"Use": true, "UID": "FP0100", "Name": "Island Hopper", "StoreType": "BundlePack", "BundleType": "EventSeason",
   "PurchaseType": "IAP", "PurchaseCost": "4.99", "Sku": "tideway_followpack_1", "GemReward": 500,
   "StructureReward": "ST02"},
  {"Use": true, "UID": "PM0000", "Name": "Swing Repair", "StoreType": "BundlePack", "BundleType": "Popular",
   "PurchaseType": "Gem", "PurchaseCost": "250", "StructureReward": "ST02"},
  {"Use": true, "UID": "DD0100", "Name": "Daily Munni", "StoreType": "BundlePack", "BundleType": "DailyDeals",
   "PurchaseType": "IAP", "PurchaseCost": "2.99", "Sku": "tideway_dailydelivery_1", "GemReward": 50},
  {"Use": true, "UID": "FP0300", "Name": "Volcano Bundle", "StoreType": "BundlePack", "BundleType": "EventSeason",
   "PurchaseType": "IAP", "PurchaseCost": "19.99", "Sku": "tideway_followpack_3", "GemReward": 3000,
   "ShowTimer": 3725, "Rarity": 3},
  {"Use": true, "UID": "LV0900", "Name": "Late Gems", "StoreType": "Gem", "PurchaseType": "Gem",
   "PurchaseCost": "5", "ParkLvReq": 9, "GemReward": 10}]})";

// Each BoosterReward in the catalogue must name a uniqueID here: BO0000 gives BC03, while BO0400
// and SP0100 give BC04. A duration of 0 means the booster never ends, so BC03 reads "x2 coins
// forever", and BC04's 1800 seconds read "x10 coins for 30m".
inline const char* kStoreBoosters = R"({"data": [
  {"uniqueID": "BS00", "data": {"Booster_Type": "Speed", "Booster_Multiplier_Free": 2, "Booster_Duration_Free": 60}},
  {"uniqueID": "BC03", "data": {"Booster_Type": "Coin", "Booster_Multiplier": 2, "Booster_Duration": 0}},
  {"uniqueID": "BC04", "data": {"Booster_Type": "Coin", "Booster_Multiplier": 10, "Booster_Duration": 1800}}]})";

// A returning player at park level 2 with no gems.
inline const char* kStoreSave = R"({"isTutorialSuccess": true,
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 1}]},
    "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})";

class StoreFixture : public ParkFixture {
protected:
    // The base goes first because root_ is its member. A test can still change the sandbox
    // settings between this and Start.
    void SetUp() override {
        ParkFixture::SetUp();
        Write(root_ / "design" / "database/iapData.json", kStoreCatalogue);
        Write(root_ / "design" / "database/boosterData.json", kStoreBoosters);
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Reset is called only here, not in TearDown or Restart, so what the sandbox store holds
        // carries over a restart within one test.
        platform::SandboxStore::Reset();
        platform::SandboxStore::ResetSettings();
        platform::SandboxAds::ResetSettings();
    }
    // The handlers write into this fixture, so they are dropped before the base takes the game
    // down. The process-wide settings then go back to their defaults for whichever test runs next.
    void TearDown() override {
        subscriptions_.clear();
        ParkFixture::TearDown();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::SandboxStore::ResetSettings();
        platform::SandboxAds::ResetSettings();
        platform::RuntimePlatforms::ResetCurrent();
    }

    // Starts the game (with a save text, that text is the stored save) and lets it settle.
    void Start(const std::string& saveText = kStoreSave) {
        // Listening begins after the launch, so events raised during the launch itself are not
        // recorded, but those of the two settling seconds are. A test that compares the whole list
        // calls TakeEvents first to discard them.
        Launch(saveText);
        Listen();
        RunSeconds(2.0f);
    }
    // The game closes (pausing writes the save, as a phone does) and starts again on its save.
    void Restart() {
        // Without this, Listen would add a second set of handlers and each event would be written
        // twice. Lines already in events_ stay.
        subscriptions_.clear();
        // The pause must come before the shutdown, or the relaunch would read an older save.
        engine::Application::SetPaused(true);
        launcher_->Shutdown();
        Launch();
        Listen();
        RunSeconds(2.0f);
    }

    // Looked up afresh on each call, so the result follows a Restart; a pointer kept from before
    // one must not be used. Null when the panel is not in the scene.
    IAPPanel* Shop() const {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel");
        return go ? go->GetComponent<IAPPanel>() : nullptr;
    }
    IAPController* Controller() const {
        engine::GameObject* go = engine::GameObject::Find("GameController");
        return go ? go->GetComponent<IAPController>() : nullptr;
    }
    // An offer's view in the shop list, wherever its group and row put it.
    engine::GameObject* Row(const std::string& uid) const {
        IAPPanel* shop = Shop();
        IAPContent* view = shop ? shop->FindContent(uid) : nullptr;
        return view ? view->gameObject() : nullptr;
    }
    // Falls back to a readable text, so a missing offer fails the comparison instead of crashing
    // the test.
    std::string PriceText(const std::string& uid) const {
        engine::GameObject* row = Row(uid);
        engine::Transform* label = row ? row->transform().Find("BuyButton/Label") : nullptr;
        return label ? label->gameObject()->GetComponent<engine::Text>()->text : "<no row>";
    }
    // The player opens the shop and presses the offer's buy button; the store answers a
    // frame later.
    void Buy(const std::string& uid) {
        Shop()->uiPanel->Show();
        engine::GameObject* row = Row(uid);
        // A failed ASSERT returns from Buy only; the calling test carries on.
        ASSERT_NE(row, nullptr) << uid << " is not on show";
        ASSERT_TRUE(
            row->transform().Find("BuyButton")->gameObject()->GetComponent<engine::Button>()->Click());
        RunSeconds(0.2f);
    }

    static float Gems(PlayerSave& s) { return SuperBigFloat::ToFloat(s.data.hardCurrency); }
    static float Coins(PlayerSave& s) { return SuperBigFloat::ToFloat(s.data.softCurrency); }
    static float Hearts(PlayerSave& s) { return SuperBigFloat::ToFloat(s.data.heartCurrency); }
    static bool Bought(PlayerSave& s, const std::string& uid) {
        return s.data.iapBundleBoughtInventory.IsBoughtBundle(uid);
    }

    // Hands over the lines and leaves the list empty, so the next call returns only what happened
    // in between.
    std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

    engine::LogCapture log_;
    std::vector<std::string> events_;

private:
    // The events are the process's: a restart drops their subscribers.
    void Listen() {
        // Two makers of handlers, one for events that carry an offer's uid and one for those that
        // carry its whole data; both write "name uid". They keep the bare name pointer, so pass
        // string literals.
        auto uid = [this](const char* name) {
            return [this, name](const std::string& u) { events_.push_back(std::string(name) + " " + u); };
        };
        auto row = [this](const char* name) {
            return
                [this, name](const IAPContentData& r) { events_.push_back(std::string(name) + " " + r.UID); };
        };
        subscriptions_.push_back(IAPPanel::onUserTry.Subscribe(uid("try")));
        subscriptions_.push_back(IAPPanel::onStarterPackUserTry.Subscribe(uid("starterTry")));
        subscriptions_.push_back(IAPPanel::onCoinBoosterBought.Subscribe(uid("coinBoosterBought")));
        subscriptions_.push_back(IAPPanel::onCoinBought.Subscribe(uid("coinBought")));
        subscriptions_.push_back(IAPPanel::onUserSuccess.Subscribe(uid("userSuccess")));
        subscriptions_.push_back(IAPPanel::onStarterPackUserSuccess.Subscribe(uid("starterSuccess")));
        subscriptions_.push_back(IAPPanel::onBoosterMultiplerBought.Subscribe(uid("booster")));
        subscriptions_.push_back(IAPPanel::onIAPBoughtSuccessForAnalytic.Subscribe(row("analytic")));
        subscriptions_.push_back(IAPPanel::onIAPBoughtSuccess.Subscribe(row("success")));
        subscriptions_.push_back(IAPContent::onCannotBuy.Subscribe(
            [this](const std::string&, const std::string&) { events_.push_back("cannotBuy"); }));
        subscriptions_.push_back(IAPPanel::onRewardSendPosition.Subscribe(
            [this](glm::vec3, const SuperBigFloat& amount, CurrencyType type, bool isDouble, int particles) {
                // Indexed by the value of CurrencyType with no range check, so the names must stay
                // in the enum's order and cover each value sent.
                static const char* kNames[] = {"soft", "hard",     "prestige",    "heart",
                                               "iap",  "watchAds", "finishQuest", "iapCoinBooster"};
                // A plain payment of 80 gems becomes "send hard 80". The particle count is reduced
                // to whether there is one, and the screen position is left out.
                events_.push_back(std::string("send ") + kNames[static_cast<int>(type)] + " " +
                                  engine::NumberText::Format(SuperBigFloat::ToFloat(amount), "f0") +
                                  (isDouble ? " double" : "") + (particles != 0 ? " particles" : ""));
            }));
    }

    // Declared after events_ so that it is destroyed first, as members go in reverse order.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace isle_test
