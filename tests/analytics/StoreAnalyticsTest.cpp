// The shop's and the offer panel's funnels and the one revenue event of every granted offer,
// bought the way a player buys: the shop list's buy buttons and the offer panel's shop button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "store/IAPInfoPanel.h"
#include "tests/analytics/RecordingAnalytics.h"
#include "tests/store/StoreFixture.h"

namespace isle_test {
namespace {

using Sent = RecordingFunnel::Sent;
using Strings = std::vector<std::string>;

class StoreAnalyticsTest : public StoreFixture {
protected:
    // The funnel events of the shop and the offers (with or without the shop's impressions),
    // then nothing is left recorded.
    std::vector<Sent> TakeOfferEvents(bool shopImpressions = true) {
        std::vector<Sent> out;
        for (const Sent& s : analytics_.funnel.sent) {
            if (!shopImpressions && s.name.rfind("starterpack_usertrigger_impression_", 0) == 0) continue;
            if (s.name.rfind("iapstore_", 0) == 0 || s.name.rfind("starterpack_", 0) == 0) out.push_back(s);
        }
        analytics_.funnel.sent.clear();
        return out;
    }
    // The revenue events so far, as their af_revenue values (checking the fixed values).
    Strings TakeRevenues() {
        Strings out;
        for (const RecordingAttribution::Rich& e : analytics_.attribution.events) {
            EXPECT_EQ(e.name, "af_purchase");
            EXPECT_EQ(e.values.size(), 4u);
            EXPECT_EQ(e.values.at("af_currency"), "USD");
            EXPECT_EQ(e.values.at("af_quantity"), "1");
            EXPECT_EQ(e.values.at("af_content_type"), "iap");
            out.push_back(e.values.at("af_revenue"));
        }
        analytics_.attribution.events.clear();
        return out;
    }
    // The shop is open and its impressions are sent; what follows starts from a clean record.
    void OpenShop() {
        Shop()->uiPanel->Show();
        RunSeconds(0.5f);
        TakeOfferEvents();
        TakeRevenues();
    }
    static IAPInfoPanel* Info() {
        return engine::GameObject::Find("UI/IAPInfoPanel")->GetComponent<IAPInfoPanel>();
    }
    static bool Click(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->GetComponent<engine::Button>()->Click();
    }

    RecordingAnalytics analytics_;
};

TEST_F(StoreAnalyticsTest, EachShopPurchaseSendsItsFunnelAndOneRevenueEventWhateverThePayment) {
    Start();
    save().GiveMeHardCurrency(SuperBigFloat(1000));
    struct Case {
        const char* uid;
        std::vector<Sent> funnel;  // park level 2 is every value
        const char* revenue;
    };
    const Case cases[] = {
        // Gem trades: their own event and no shop success, but a revenue of the gem price text.
        {"CN0400", {{"iapstore_gemtocoin_CN0400", "2"}}, "100"},
        {"BO0400", {{"iapstore_boostergempurchase_BO0400", "2"}}, "60"},
        {"GM0100", {{"iapstore_iap_try_GM0100", "2"}, {"iapstore_iap_success_GM0100", "2"}}, "0.99"},
        {"SP0100",
         {{"starterpack_usertrigger_try_SP0100", "2"}, {"starterpack_usertrigger_success_SP0100", "2"}},
         "1.99"},
        // A video is no real-money tap: no try, but a success.
        {"CN0600", {{"iapstore_iap_success_CN0600", "2"}}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        TakeOfferEvents();
        TakeRevenues();
        Buy(c.uid);
        if (std::string(c.uid) == "CN0600") RunSeconds(16.0f);  // the video plays
        EXPECT_EQ(TakeOfferEvents(false), c.funnel);
        EXPECT_EQ(TakeRevenues(), Strings{c.revenue});
    }
}

TEST_F(StoreAnalyticsTest, TheOpenShopSendsAStarterPacksImpressionOncePerOpening) {
    Start();
    Shop()->uiPanel->Show();
    RunSeconds(0.5f);
    EXPECT_EQ(TakeOfferEvents(), (std::vector<Sent>{{"starterpack_usertrigger_impression_SP0100", "2"}}));
    RunSeconds(2.0f);
    EXPECT_TRUE(TakeOfferEvents().empty());
}

TEST_F(StoreAnalyticsTest, AnOfferBoughtInTheOfferPanelSendsOnlyItsStarterPackEvents) {
    struct Case {
        const char* opening;
        const char* prefix;
    };
    const Case cases[] = {{"force", "starterpack_force_"}, {"manual", "starterpack_usertrigger_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        Start();
        TakeOfferEvents();
        TakeRevenues();
        if (std::string(c.opening) == "force") {
            Info()->ForceShow("SP0100");
        } else {
            Info()->ManualShow("SP0100");
        }
        ASSERT_TRUE(Info()->uiPanel->IsShown());
        ASSERT_TRUE(Click("UI/IAPInfoPanel/Body/ShopButton"));
        RunSeconds(0.5f);
        ASSERT_TRUE(Bought(save(), "SP0100"));
        const std::string p = c.prefix;
        EXPECT_EQ(TakeOfferEvents(),
                  (std::vector<Sent>{
                      {p + "impression_SP0100", "2"}, {p + "try_SP0100", "2"}, {p + "success_SP0100", "2"}}));
        EXPECT_EQ(TakeRevenues(), Strings{"1.99"});
        launcher_.reset();  // the next opening starts on a new copy of the same save
    }
}

TEST_F(StoreAnalyticsTest, AnOfferOpenedFromTheShopsInfoButtonSendsNoFunnelButItsRevenue) {
    Start();
    OpenShop();
    ASSERT_TRUE(Click("UI/IAPPanel/Body/List/SpecialOffers/SP0100/InfoButton"));
    ASSERT_TRUE(Info()->uiPanel->IsShown());
    ASSERT_TRUE(Click("UI/IAPInfoPanel/Body/ShopButton"));
    RunSeconds(0.5f);
    ASSERT_TRUE(Bought(save(), "SP0100"));
    EXPECT_TRUE(TakeOfferEvents().empty());
    EXPECT_EQ(TakeRevenues(), Strings{"1.99"});
}

}  // namespace
}  // namespace isle_test
