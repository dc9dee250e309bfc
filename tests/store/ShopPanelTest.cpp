// The shop list in the running game: the menu's shop button opens it, it lists the offers on
// show as rows named after their offers, each row says what its offer gives and costs, and
// the list follows the park level, bought bundles and expired count-downs.
#include <gtest/gtest.h>

#include <string>

#include "data/Database.h"
#include "data/DesignData.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/ExperiencePanel.h"
#include "store/IAPContent.h"
#include "store/IAPPanel.h"
#include "tests/store/StoreFixture.h"

namespace {

class ShopPanelTest : public isle_test::StoreFixture {
protected:
    static std::string Listed() {
        std::string uids;
        engine::GameObject* list = engine::GameObject::Find("UI/IAPPanel/Body/List");
        for (engine::Transform* child : list->transform().children()) {
            if (child->gameObject()->activeSelf())
                uids += (uids.empty() ? "" : " ") + child->gameObject()->name();
        }
        return uids;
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
    EXPECT_EQ(Listed(), "GM0100 CN0400 CN0600 BO0000 BO0400 SP0100 FP0100 PM0000 DD0100 FP0300");

    EXPECT_EQ(TextAt("SP0100/Name"), "Starter Pack");
    EXPECT_EQ(TextAt("SP0100/Gives"), "x10 coins for 30m, 300 gems, 20K coins, 2 hearts");
    EXPECT_EQ(TextAt("SP0100/BuyButton/Label"), "$1.99");
    EXPECT_EQ(TextAt("BO0000/Gives"), "x2 coins forever");
    EXPECT_EQ(TextAt("FP0100/Gives"), "Unlocks Swing, 500 gems");
    EXPECT_EQ(TextAt("DD0100/Gives"), "50 gems, every day for 30 days");
    EXPECT_EQ(TextAt("PM0000/BuyButton/Label"), "250");
    EXPECT_FALSE(engine::GameObject::Find("UI/IAPPanel/Body/List/SP0100/BuyButton/Gem")->activeSelf());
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
