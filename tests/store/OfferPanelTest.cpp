// The offer panel in the running game: forced once by the park for a ride still to buy, opened
// by a ride card's repair button and by a shop view's info button; what it shows, which
// analytics it raises, and that the shop grants what it sells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"
#include "store/IAPInfoPanel.h"
#include "tests/store/StoreFixture.h"
#include "ui/UpgradeButton.h"

namespace isle_test {
namespace {

class OfferPanelTest : public StoreFixture {
protected:
    void OpenAndListen() {
        auto note = [this](const char* name) {
            return [this, name](const std::string& uid) { offer_.push_back(std::string(name) + " " + uid); };
        };
        subs_.push_back(IAPInfoPanel::onForceImpression.Subscribe(note("forceImpression")));
        subs_.push_back(IAPInfoPanel::onUserImpression.Subscribe(note("userImpression")));
        subs_.push_back(IAPInfoPanel::onForceTry.Subscribe(note("forceTry")));
        subs_.push_back(IAPInfoPanel::onUserTry.Subscribe(note("userTry")));
        subs_.push_back(IAPInfoPanel::onForceSuccess.Subscribe(note("forceSuccess")));
        subs_.push_back(IAPInfoPanel::onUserSuccess.Subscribe(note("userSuccess")));
    }
    void TearDown() override {
        subs_.clear();
        StoreFixture::TearDown();
    }
    static IAPInfoPanel* Info() {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPInfoPanel");
        return go ? go->GetComponent<IAPInfoPanel>() : nullptr;
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPInfoPanel/Body/" + path);
        return go ? go->GetComponent<engine::Text>()->text : "<missing>";
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPInfoPanel/Body/" + path);
        return go && go->activeInHierarchy();
    }
    // Each reward line shown, top down, as "name | description | amount".
    static std::string Lines() {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            const std::string line = "Rewards/Line" + std::to_string(i);
            if (!Shown(line)) continue;
            out += (out.empty() ? "" : "; ") + Text(line + "/Name") + " | " + Text(line + "/Description") +
                   (Shown(line + "/Amount") ? " | " + Text(line + "/Amount/Text") : "");
            for (int t = 0; t < 3; ++t) {
                if (Shown(line + "/Tier" + std::to_string(t)))
                    out += " | tier " + std::to_string(t) + " " +
                           Text(line + "/Tier" + std::to_string(t) + "/Multiplier");
            }
        }
        return out;
    }
    static bool Click(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->GetComponent<engine::Button>()->Click();
    }

    std::vector<std::string> offer_;
    std::vector<engine::Subscription> subs_;
};

TEST_F(OfferPanelTest, TheParkForcesTheOfferOfAMissingRideOnceForTheLifeOfTheSave) {
    // The home island pushes the Swing, which the park does not have yet; PM0000 sells it.
    std::string layout = kSmallParkLayout;
    const std::string island0 = R"({"name": "Island0", )";
    layout.replace(layout.find(island0), island0.size(),
                   island0 + R"("isForceShowRepairWhenUnlocked": true, "targetToForceShowRepair": "ST02", )");
    Write(root_ / "world" / "TestWorld.json", layout);
    std::string catalogue = kStoreCatalogue;
    const std::string pm = R"("UID": "PM0000", )";
    catalogue.replace(catalogue.find(pm), pm.size(), pm + R"("LinkStructures": "ST02", )");
    Write(root_ / "design" / "database/iapData.json", catalogue);

    Start();
    ASSERT_TRUE(Info()->uiPanel->IsShown()) << "the unlock check at the start forces the offer";
    EXPECT_EQ(Text("Title"), "Swing Repair");
    EXPECT_TRUE(Shown("Content/IAPContent/BuyButton"));
    EXPECT_FALSE(Shown("Content/IAPContent/InfoButton"));
    EXPECT_EQ(Text("ShopButton/Label"), "250");
    EXPECT_TRUE(Shown("ShopButton/Gem"));
    EXPECT_TRUE(save().data.unseenInventory.forceShowIAPInfoData.IsSeen("PM0000"));
    EXPECT_EQ(Lines(), "Swing | Permanent EXTRA Swing");

    // Forced again (the next level-up's check, or a restart): nothing shows and nothing is raised.
    Info()->uiPanel->Hide();
    OpenAndListen();
    Info()->ForceShow("PM0000");
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    Restart();
    OpenAndListen();
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    EXPECT_TRUE(offer_.empty());
}

TEST_F(OfferPanelTest, EachOpeningRaisesItsOwnAnalyticsAndAGemOfferIsGrantedByTheShop) {
    Start();
    OpenAndListen();
    // Opened by the game: the forced events. Not enough gems: the panel stays open.
    Info()->ForceShow("PM0000");
    ASSERT_TRUE(Click("UI/IAPInfoPanel/Body/ShopButton"));
    EXPECT_TRUE(Info()->uiPanel->IsShown());
    EXPECT_EQ(offer_, (std::vector<std::string>{"forceImpression PM0000", "forceTry PM0000"}));

    // A ride card's repair button: the player's events; the copy's own buy button buys too.
    offer_.clear();
    TakeEvents();
    save().GiveMeHardCurrency(SuperBigFloat(250.0f), true);
    UpgradeButton::onRepairTap.Invoke("PM0000");
    ASSERT_TRUE(Click("UI/IAPInfoPanel/Body/Content/IAPContent/BuyButton"));
    RunSeconds(0.2f);
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    EXPECT_EQ(Gems(save()), 0.0f);
    EXPECT_NE(save().data.inventorySaveStructures.GetStructureSaveData("ST02"), nullptr);
    EXPECT_TRUE(Bought(save(), "PM0000"));
    // Gems are no real-money payment: no success event; the shop grants without its analytics.
    EXPECT_EQ(offer_, (std::vector<std::string>{"userImpression PM0000", "userTry PM0000"}));
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"success PM0000"});
    EXPECT_TRUE(log_.Contains("OnBuyTap >> Hard Currency Paid Success: Swing Repair"));
}

TEST_F(OfferPanelTest, AShopViewsInfoButtonOpensTheOfferWithoutAnalyticsAndItsPurchaseIsGranted) {
    Start();
    OpenAndListen();
    Shop()->uiPanel->Show();
    ASSERT_TRUE(Click("UI/IAPPanel/Body/List/SpecialOffers/SP0100/InfoButton"));
    ASSERT_TRUE(Info()->uiPanel->IsShown());
    EXPECT_EQ(Text("Title"), "Starter Pack");
    EXPECT_EQ(Text("ShopButton/Label"), "$1.99");
    EXPECT_FALSE(Shown("ShopButton/Gem"));
    // Coins, gems, hearts and the booster fill the lines from the top (the small park names
    // only its coins).
    EXPECT_EQ(Lines(),
              "Quibbo Coins |  + 20K Quibbo Coins | 20K;  |  + 300  | 300;  |  + 2  | 2; "
              "10x Coin Booster |  | tier 2 10<size=70%>x</size>");

    TakeEvents();
    ASSERT_TRUE(Click("UI/IAPInfoPanel/Body/ShopButton"));
    RunSeconds(0.5f);
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    EXPECT_EQ(Gems(save()), 300.0f);
    EXPECT_EQ(Hearts(save()), 2.0f);
    EXPECT_TRUE(Bought(save(), "SP0100"));
    EXPECT_TRUE(offer_.empty()) << offer_.front();
    // No shop-list analytics, but the booster still runs: it was paid for.
    const std::vector<std::string> events = TakeEvents();
    for (const std::string& e : events) {
        EXPECT_TRUE(e.rfind("starter", 0) != 0 && e.rfind("userSuccess", 0) != 0 &&
                    e.rfind("analytic", 0) != 0)
            << e;
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "booster BC04"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "success SP0100"), events.end());
    EXPECT_NE(save().data.coinBoosterInventory.GetData("BC04"), nullptr);
}

TEST_F(OfferPanelTest, ALimitedOffersCountdownShowsAndClosesThePanelWhenItRunsOut) {
    Start();
    Info()->ManualShow("FP0300");
    ASSERT_TRUE(Info()->uiPanel->IsShown());
    EXPECT_TRUE(Shown("Countdown"));
    EXPECT_EQ(Text("Countdown/Timer"), "1h 2m 5s");
    EXPECT_EQ(Lines(), " |  + 3K  | 3K");  // the small park's gems have no reward name
    bool expired = false;
    engine::Subscription sub = Info()->onExpired.Subscribe([&] { expired = true; });
    save().data.iapCountdownInventory.GetCountdown("FP0300")->timer = 0;
    RunSeconds(1.1f);
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    EXPECT_TRUE(expired);

    // An identifier that names no offer shows nothing.
    Info()->ManualShow("NOPE");
    EXPECT_FALSE(Info()->uiPanel->IsShown());
    EXPECT_TRUE(log_.Contains("m_IAPContentData is null cannot repair this structures."));
}

}  // namespace
}  // namespace isle_test
