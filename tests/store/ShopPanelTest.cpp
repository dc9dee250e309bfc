// The shop list in the running game: the menu's shop button opens it, it lists the offers on
// show as rows named after their offers, each row says what its offer gives and costs, and
// the list follows the park level, bought bundles and expired count-downs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameServices.h"
#include "data/RewardData.h"
#include "engine/GameObject.h"
#include "engine/Subscription.h"
#include "engine/UIWidgets.h"
#include "progression/ExperiencePanel.h"
#include "store/IAPContent.h"
#include "store/IAPContentRow.h"
#include "store/IAPPanel.h"
#include "tests/store/StoreFixture.h"
#include "ui/UI_Panel.h"

namespace {

class ShopPanelTest : public isle_test::StoreFixture {
protected:
    // The shown groups with what they hold, top to bottom: "Gems[GM0100 LV0900] ...",
    // a row's views in brackets and a bundle by its name.
    static std::string Listed() {
        std::string out;
        engine::GameObject* list = engine::GameObject::Find("UI/IAPPanel/Body/List");
        for (engine::Transform* group : list->transform().children()) {
            if (!group->gameObject()->activeSelf()) continue;
            out += (out.empty() ? "" : " ") + group->gameObject()->name() + ":";
            for (engine::Transform* item : group->children()) {
                engine::GameObject* go = item->gameObject();
                if (!go->activeSelf() || go->name() == "Title") continue;
                if (go->GetComponent<IAPContentRow>()) {
                    out += " " + go->name() + "[";
                    std::string views;
                    for (engine::Transform* v : item->children())
                        if (v->gameObject()->activeSelf())
                            views += (views.empty() ? "" : " ") + v->gameObject()->name();
                    out += views + "]";
                } else {
                    out += " " + go->name();
                }
            }
        }
        return out;
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel/Body/List/" + path);
        return go ? go->GetComponent<engine::Text>()->text : "<missing>";
    }
};

}  // namespace

TEST_F(ShopPanelTest, TheMenusShopButtonOpensTheListOfOffersOnShow) {
    Start();
    engine::GameObject* more = engine::GameObject::Find("UI/MainMenu/bottomWidget/MoreButtons");
    ASSERT_NE(more, nullptr);
    auto* shopButton = more->transform().Find("iapButton")->gameObject()->GetComponent<engine::Button>();
    EXPECT_TRUE(shopButton->gameObject()->activeInHierarchy());
    // The skins button beside it opens the skin view.
    EXPECT_TRUE(more->transform().Find("skinsButton")->gameObject()->activeSelf());

    EXPECT_FALSE(Shop()->uiPanel->IsShown());
    ASSERT_TRUE(shopButton->Click());
    EXPECT_TRUE(Shop()->uiPanel->IsShown());
    // Unlisted offers (SP0200) and those above the park level (LV0900) are not on show.
    // Bundles stand alone in their groups; small offers go three to a row of their own group,
    // and a permanent booster takes a row to itself.
    EXPECT_EQ(Listed(),
              "Popular: PM0000 EventSeason: FP0100 FP0300 SpecialOffers: SP0100 Gems: Row0[GM0100] "
              "DailyDeals: DD0100 Boosters: Row0[BO0000] Row1[BO0400] Coins: Row0[CN0400 CN0600]");

    EXPECT_EQ(TextAt("SpecialOffers/SP0100/Name"), "Starter Pack");
    EXPECT_EQ(TextAt("SpecialOffers/SP0100/Gives"), "x10 coins for 30m, 300 gems, 20K coins, 2 hearts");
    EXPECT_EQ(TextAt("SpecialOffers/SP0100/BuyButton/Label"), "$1.99");
    EXPECT_EQ(TextAt("Boosters/Row0/BO0000/Gives"), "x2 coins forever");
    EXPECT_EQ(TextAt("EventSeason/FP0100/Gives"), "Unlocks Swing, 500 gems");
    EXPECT_EQ(TextAt("DailyDeals/DD0100/Gives"), "50 gems, every day for 30 days");
    EXPECT_EQ(TextAt("Popular/PM0000/BuyButton/Label"), "250");
    EXPECT_FALSE(
        engine::GameObject::Find("UI/IAPPanel/Body/List/SpecialOffers/SP0100/BuyButton/Gem")->activeSelf());
}

TEST_F(ShopPanelTest, TheListFollowsTheParkLevelBoughtBundlesAndExpiredCountdowns) {
    Start();
    PlayerSave& s = save();
    s.data.experience.lv = 9;
    ExperiencePanel::onLevelUpSuccess.Invoke(false);
    EXPECT_NE(Row("LV0900"), nullptr);

    s.data.iapBundleBoughtInventory.AddBoughtBundle("FP0300");
    s.data.iapCountdownInventory.Add("SP0100", 1);
    s.data.iapCountdownInventory.Countdown();
    Shop()->Initialize();
    EXPECT_EQ(Row("FP0300"), nullptr);
    EXPECT_EQ(Row("SP0100"), nullptr);
    EXPECT_NE(Row("GM0100"), nullptr);
    EXPECT_EQ(Shop()->iapContents.size(), 9u);
    ASSERT_NE(Shop()->FindContent("LV0900"), nullptr);
    EXPECT_EQ(Shop()->FindContent("LV0900")->gameObject(), Row("LV0900"));
}

TEST_F(ShopPanelTest, EachViewShowsItsRarityHotMarkDiscountAndBonusLines) {
    Start();
    Shop()->uiPanel->Show();
    auto shown = [](const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel/Body/List/" + path);
        return go && go->activeSelf();
    };
    // GM0100: epic and hot.
    EXPECT_TRUE(shown("Gems/Row0/GM0100/Epic"));
    EXPECT_FALSE(shown("Gems/Row0/GM0100/Rare") || shown("Gems/Row0/GM0100/Common"));
    EXPECT_TRUE(shown("Gems/Row0/GM0100/Hot"));
    EXPECT_FALSE(shown("Coins/Row0/CN0400/Hot"));
    EXPECT_FALSE(shown("Gems/Row0/GM0100/Discount"));
    // CN0400: 100 gems less 20 percent; the price charged with the design price struck through.
    EXPECT_TRUE(shown("Coins/Row0/CN0400/Discount"));
    EXPECT_EQ(TextAt("Coins/Row0/CN0400/Discount/Percent"), "20<size=40%>%</size>");
    EXPECT_TRUE(shown("Coins/Row0/CN0400/OriginalPrice"));
    EXPECT_EQ(TextAt("Coins/Row0/CN0400/OriginalPrice/Label"), "100");
    EXPECT_EQ(TextAt("Coins/Row0/CN0400/BuyButton/Label"), "80");
    // A daily delivery's bonus line reads the total of its thirty days.
    EXPECT_TRUE(shown("DailyDeals/DD0100/Bonus1"));
    EXPECT_FALSE(shown("DailyDeals/DD0100/Bonus0"));
    EXPECT_EQ(TextAt("DailyDeals/DD0100/Bonus1/Amount"), SuperBigFloat(1500.0f).ToString());
    EXPECT_EQ(TextAt("SpecialOffers/SP0100/Bonus0/Amount"), "20K");
}

TEST_F(ShopPanelTest, RewardSlotsShowTheRideAnOfferUnlocksOrWhatItPays) {
    Start();
    Shop()->uiPanel->Show();
    const Database& db = *GameServices::Design();
    const std::string swing = *db.GetStructuresName("ST02");
    const std::string gems = *db.GetRewardName(RewardData::RewardType::Gem);
    auto shown = [](const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel/Body/List/" + path);
        return go && go->activeSelf();
    };
    // Each bundle's slots as "name amount" ("name NEW" for a ride), "-" for a slot switched off.
    auto slots = [&](const std::string& view) {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            const std::string slot = view + "/Slot" + std::to_string(i);
            out += out.empty() ? "" : ", ";
            if (!shown(slot)) {
                out += "-";
                continue;
            }
            out += TextAt(slot + "/Name") + " " +
                   (shown(slot + "/New")      ? "NEW"
                    : shown(slot + "/Amount") ? TextAt(slot + "/Amount/Text")
                                              : "?");
        }
        return out;
    };
    struct Case {
        const char* view;
        std::string expected;
    };
    const Case cases[] = {
        // A ride alone, with its picture: gems beside it are left to the description.
        {"Popular/PM0000", swing + " NEW, -, -"},
        {"EventSeason/FP0100", swing + " NEW, -, -"},
        // No ride: coins, gems and hearts in their own slots, those of 0 off.
        {"EventSeason/FP0300", "-, " + gems + " 3K, -"},
        // A booster pays no currency.
        {"Boosters/Row0/BO0000", "-, -, -"},
    };
    for (const Case& c : cases) EXPECT_EQ(slots(c.view), c.expected) << c.view;
}

TEST_F(ShopPanelTest, EachShopBoosterWearsTheOutlinedFontOfItsBooster) {
    Start();
    Shop()->uiPanel->Show();
    auto font = [](const std::string& view) {
        engine::GameObject* go = engine::GameObject::Find("UI/IAPPanel/Body/List/" + view + "/Multiplier");
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    const IAPContent* forever = Shop()->FindContent("BO0000");
    ASSERT_NE(forever, nullptr);
    ASSERT_EQ(forever->fonts.size(), 4u);
    engine::Text* x2 = font("Boosters/Row0/BO0000");
    engine::Text* x10 = font("Boosters/Row1/BO0400");
    ASSERT_NE(x2, nullptr);
    ASSERT_NE(x10, nullptr);
    // BC03 takes the first font and BC04 the second, each with an edge in its own colour.
    EXPECT_EQ(x2->font.name, forever->fonts[0].name);
    EXPECT_EQ(x10->font.name, forever->fonts[1].name);
    EXPECT_GT(x2->font.outline.a, 0.0f);
    EXPECT_NE(x2->font.outline, x10->font.outline);
    EXPECT_EQ(x2->text, "2<size=70%>x</size>");
    EXPECT_EQ(x10->text, "10<size=70%>x</size>");
}

TEST_F(ShopPanelTest, ALimitedOfferCountsDownWhileTheShopIsOpenAndLeavesWhenItRunsOut) {
    Start();
    PlayerSave& s = save();
    ASSERT_NE(s.data.iapCountdownInventory.GetCountdown("FP0300"), nullptr);
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(s.data.iapCountdownInventory.GetCountdown("FP0300")->timer, 3725.0f)
        << "the count-down stands still while the shop is closed";

    Shop()->uiPanel->Show();
    EXPECT_TRUE(engine::GameObject::Find("UI/IAPPanel/Body/List/EventSeason/FP0300/Countdown")->activeSelf());
    EXPECT_EQ(TextAt("EventSeason/FP0300/Countdown/Timer"), "1h 2m 5s");
    EXPECT_FALSE(
        engine::GameObject::Find("UI/IAPPanel/Body/List/EventSeason/FP0100/Countdown")->activeSelf());
    // Once a second the text is written, then the count-down advances.
    RunSeconds(2.05f);
    EXPECT_EQ(TextAt("EventSeason/FP0300/Countdown/Timer"), "1h 2m 4s");
    EXPECT_FLOAT_EQ(s.data.iapCountdownInventory.GetCountdown("FP0300")->timer, 3723.0f);

    s.data.iapCountdownInventory.GetCountdown("FP0300")->timer = 62;
    RunSeconds(1.0f);
    EXPECT_EQ(TextAt("EventSeason/FP0300/Countdown/Timer"), "1m 2s");
    s.data.iapCountdownInventory.GetCountdown("FP0300")->timer = 1;
    RunSeconds(3.0f);
    EXPECT_TRUE(s.data.iapCountdownInventory.GetCountdown("FP0300")->isExpired);
    EXPECT_EQ(Row("FP0300"), nullptr) << "the shop is rebuilt without the expired offer";
    EXPECT_NE(Row("FP0100"), nullptr);
    EXPECT_TRUE(Shop()->uiPanel->IsShown());
}

TEST_F(ShopPanelTest, TheMenusBadgeCountsUnseenSpecialOffersUntilTheShopIsOpened) {
    Start();
    std::vector<std::string> impressions;
    engine::Subscription seen = IAPPanel::onStarterPackUserImpression.Subscribe(
        [&](const std::string& uid) { impressions.push_back(uid); });
    const std::string badge = "UI/MainMenu/bottomWidget/MoreButtons/iapButton/iapSmallNotification/Dot";
    ASSERT_TRUE(engine::GameObject::Find(badge)->activeSelf());
    EXPECT_EQ(engine::GameObject::Find(badge + "/Count")->GetComponent<engine::Text>()->text, "1");
    EXPECT_TRUE(impressions.empty()) << "no impression while the shop is closed";

    Shop()->uiPanel->Show();
    EXPECT_EQ(save().data.unseenInventory.notificationsIAP.GetUnseenCount(), 0);
    EXPECT_FALSE(engine::GameObject::Find(badge)->activeSelf());
    EXPECT_EQ(impressions, std::vector<std::string>{"SP0100"});
    // A rebuild keeps the badge clear: the offer stays seen.
    Shop()->Initialize();
    EXPECT_EQ(save().data.unseenInventory.notificationsIAP.GetUnseenCount(), 0);
}

TEST_F(ShopPanelTest, AGemPriceTheWalletCannotPayOpensTheNotEnoughGemsPanel) {
    Start();
    engine::GameObject* go = engine::GameObject::Find("UI/CannotBuyPanel");
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetComponent<UI_Panel>();
    EXPECT_FALSE(panel->IsShown());
    TakeEvents();
    Buy("CN0400");
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(engine::GameObject::Find("UI/CannotBuyPanel/Body/Title")->GetComponent<engine::Text>()->text,
              "Not enough gems");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"cannotBuy"}) << "nothing is granted";
}
