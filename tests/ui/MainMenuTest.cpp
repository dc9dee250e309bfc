// The main menu on the small park: counters that count gains up and show spends at once,
// rewards that land on their counter when their flight does, badges from the unseen
// markers, the earning rate, and the halves the skin view fades.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/World.h"
#include "rewards/SkinsPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "tests/park/ParkFixture.h"
#include "ui/Currency_Lerp.h"
#include "ui/DebugPanel.h"
#include "ui/SmallNotification.h"
#include "ui/UI_MainMenu.h"
#include "ui/UpgradePanel.h"

namespace {

using engine::GameObject;

constexpr const char* kSave = R"({"isTutorialSuccess": true,
    "softCurrency": {"value": 100, "notation": 0}, "hardCurrency": {"value": 4, "notation": 0},
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 1}]},
    "experience": {"currentExp": {"value": 50, "notation": 0}, "lv": 1, "isGetReward": true}})";

class MainMenuTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(kSave);
        RunSeconds(3.0f);
        menu = GameObject::Find("UI/MainMenu")->GetComponent<UI_MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        if (SkinsPanel::IsSkinsSelecting()) SkinsPanel::SetSkinsSelecting(false);
        ParkFixture::TearDown();
    }
    std::string Soft() const { return menu->softCurrencyDisplay->text; }
    std::string Hard() const { return menu->hardCurrencyDisplay->text; }
    int IconsInFlight() const {
        int icons = 0;
        for (auto* effect : GameObject::Find("UI/CoinFly")->GetComponentsInChildren<UI_Coin_Fly_Effect>())
            icons += effect->IconsInFlight();
        return icons;
    }
    // The frames a reward's flight takes, and the count-up after its landing.
    void RunUntilLanded() {
        for (int frame = 0; frame < 600 && IconsInFlight() > 0; ++frame) RunSeconds(1.0f / 30.0f);
        ASSERT_EQ(IconsInFlight(), 0) << "the flight did not land in 20 s";
        RunSeconds(1.0f);
    }
    static std::string BadgeText(const SmallNotification* b) {
        return b->objToSetActive->activeSelf() ? b->notificationCountText->text : "<hidden>";
    }

    UI_MainMenu* menu = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, GainsCountUpToTheBalanceAndSpendsShowAtOnce) {
    EXPECT_EQ(Soft(), "100");
    EXPECT_EQ(Hard(), "4");
    auto shown = [this] { return SuperBigFloat::ToFloat(menu->currencyLerpSoft->currentAmount); };
    save().GiveMeSoftCurrency(SuperBigFloat(900));
    RunSeconds(0.1f);
    EXPECT_GT(shown(), 100.0f);
    EXPECT_LT(shown(), 1000.0f);
    EXPECT_EQ(Soft(), menu->currencyLerpSoft->currentAmount.ToString("f0"));
    // A second gain while counting: the count jumps to the first target and goes on.
    save().GiveMeSoftCurrency(SuperBigFloat(500));
    EXPECT_GE(shown(), 1000.0f);
    RunSeconds(1.0f);
    EXPECT_EQ(Soft(), "1.5K");
    save().data.softCurrency.Spend(SuperBigFloat(1100));
    EXPECT_EQ(Soft(), "400");  // no counting down
}

TEST_F(MainMenuTest, ARewardSentToACounterLandsOnItAndSilentGemsWait) {
    // A gem milestone pays without the wallet's event and sends the gems to the counter: they
    // show once their flight has landed, not before.
    save().GiveMeHardCurrency(SuperBigFloat(3), true);
    Structures::onRewardSendPosition.Invoke(glm::vec3(0), SuperBigFloat(3), CurrencyType::hard, false, 0);
    EXPECT_GT(IconsInFlight(), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(Hard(), "4");
    RunUntilLanded();
    EXPECT_EQ(Hard(), "7");
    // Gems that arrive with the wallet's event but without a reward sent: the counter waits
    // for a flight or a refresh, as gains of gems never count up on their own.
    save().GiveMeHardCurrency(SuperBigFloat(10));
    RunSeconds(1.0f);
    EXPECT_EQ(Hard(), "7");
    DebugPanel::onCheatEarningCurrency.Invoke();  // the developer panel's refresh
    EXPECT_EQ(Hard(), "17");
    // A doubled reward counts twice what was sent.
    save().GiveMeSoftCurrency(SuperBigFloat(40), true);
    Structures::onRewardSendPosition.Invoke(glm::vec3(0), SuperBigFloat(20), CurrencyType::soft, true, 0);
    RunUntilLanded();
    EXPECT_EQ(Soft(), "140");
}

TEST_F(MainMenuTest, BadgesCountWhatIsUnseenAndAQuestBadgeSaysSo) {
    auto& unseen = save().data.unseenInventory;
    // The coin booster panel has told of the boosters this park has at start.
    unseen.notificationsCoinBooster.datas.clear();
    const SmallNotification* shop = menu->iapSmallNotification.at(0).get();
    const SmallNotification* boosters = menu->coinBoosterSmallNotification.get();
    menu->RefreshShopBadges();
    menu->RefreshCoinBoosterBadge();
    EXPECT_EQ(BadgeText(shop), "<hidden>");
    EXPECT_EQ(BadgeText(boosters), "<hidden>");
    for (const char* uid : {"OF01", "OF02", "OF03"}) unseen.notificationsIAP.Add(uid);
    unseen.notificationsCoinBooster.Add("BC00");
    menu->RefreshShopBadges();
    menu->RefreshCoinBoosterBadge();
    EXPECT_EQ(BadgeText(shop), "3");
    EXPECT_EQ(BadgeText(boosters), "1");
    unseen.notificationsIAP.SeenAll();
    menu->RefreshShopBadges();
    EXPECT_EQ(BadgeText(shop), "<hidden>");

    // A quest not yet seen: its badge says "!"; a quest on delay hides its button.
    menu->OnQuestStateChange(false, false, false);
    EXPECT_EQ(BadgeText(menu->questSmallNotification.get()), "!");
    EXPECT_TRUE(menu->questButton->gameObject()->activeSelf());
    menu->OnQuestStateChange(false, true, true);
    EXPECT_EQ(BadgeText(menu->questSmallNotification.get()), "<hidden>");
    EXPECT_FALSE(menu->questButton->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, TheRateFollowsEveryPurchaseAndRefresh) {
    for (auto* event :
         {&Structures::onPurchaseSuccess, &UpgradePanel::onUpgrade, &GameController::onCheckIdleEarning}) {
        menu->idleEarningDisplay->text = "stale";
        event->Invoke();
        EXPECT_EQ(menu->idleEarningDisplay->text,
                  menu->world->GetIdleEarning(true).ToString() + "<size=75%>/s</size>");
    }
    // The refresh after a level-up or a booster waits one frame and has no size tag.
    menu->idleEarningDisplay->text = "stale";
    menu->ReceivedMultiplierChange();
    EXPECT_EQ(menu->idleEarningDisplay->text, "stale");
    RunSeconds(0.05f);
    EXPECT_EQ(menu->idleEarningDisplay->text.find("<size"), std::string::npos);
    EXPECT_NE(menu->idleEarningDisplay->text.find("/s"), std::string::npos);
}

TEST_F(MainMenuTest, TheSkinViewFadesBothHalvesAndAFocusBringsTheTopBack) {
    SkinsPanel::SetSkinsSelecting(true);
    EXPECT_EQ(menu->topWidget->alpha, 0.0f);
    EXPECT_EQ(menu->bottomWidget->alpha, 0.0f);
    GameObject* ride = GameObject::Find("WorldSpawn/TestWorld/Island0/ST00");
    SkinsPanel::onFocus.Invoke(ride);
    EXPECT_EQ(menu->topWidget->alpha, 1.0f);
    SkinsPanel::onFocus.Invoke(nullptr);
    EXPECT_EQ(menu->topWidget->alpha, 0.0f);
    SkinsPanel::SetSkinsSelecting(false);
    EXPECT_EQ(menu->topWidget->alpha, 1.0f);
    EXPECT_EQ(menu->bottomWidget->alpha, 1.0f);
}
