// The shop and the coin booster panel on the real start-up: a shop booster's view opens the
// shop at its boosters, a booster bought from the shop list runs in the coin booster panel,
// and the shop's currencies fly from the buy button to their counters.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "tests/store/StoreFixture.h"

namespace isle_test {
namespace {

class ShopBoosterTest : public StoreFixture {
protected:
    static UI_Panel* CoinBoosterPanelOf() {
        engine::GameObject* go = engine::GameObject::Find("UI/CoinBoosterPanel");
        return go ? go->GetComponent<UI_Panel>() : nullptr;
    }
    static int IconsInFlight(CurrencyType type) {
        int n = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
            for (const UI_Coin_Fly_Effect* e : root->GetComponentsInChildren<UI_Coin_Fly_Effect>(true)) {
                if (e->GetCurrencyType() == type) n += e->IconsInFlight();
            }
        }
        return n;
    }
};

TEST_F(ShopBoosterTest, AShopBoostersViewOpensTheShopScrolledToItsFirstBooster) {
    Start();
    UI_Panel* boosters = CoinBoosterPanelOf();
    ASSERT_NE(boosters, nullptr);
    boosters->Show();
    RunSeconds(0.1f);
    engine::GameObject* button =
        engine::GameObject::Find("UI/CoinBoosterPanel/Body/Boosters/BC04/shopButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
    RunSeconds(0.1f);
    EXPECT_FALSE(boosters->IsShown());
    ASSERT_TRUE(Shop()->uiPanel->IsShown());
    // Groups 18 apart, each a title of 40 and its bundles (230) or rows (300) 10 apart:
    // Popular, EventSeason (two bundles), SpecialOffers, Gems, DailyDeals, Boosters (two rows),
    // Coins. The boosters' group is centred in the view of 664.
    const float bundle = 40 + 10 + 230, row = 40 + 10 + 300;
    const float heights[] = {bundle, bundle + 240, bundle, row, bundle, row + 310, row};
    float total = 6 * 18, above = 5 * 18;
    for (int i = 0; i < 7; ++i) total += heights[i];
    for (int i = 0; i < 5; ++i) above += heights[i];
    const float overflow = total - 664;
    const float top = above + heights[5] * 0.5f - 332;
    EXPECT_NEAR(Shop()->scrollRect->verticalNormalizedPosition, 1.0f - top / overflow, 1e-4f);

    // Opened from the menu afterwards, the list stays where the player left it.
    Shop()->scrollRect->verticalNormalizedPosition = 0.25f;
    Shop()->uiPanel->Hide();
    Shop()->uiPanel->Show();
    EXPECT_FLOAT_EQ(Shop()->scrollRect->verticalNormalizedPosition, 0.25f);
}

TEST_F(ShopBoosterTest, ABoosterBoughtInTheShopListRunsInTheCoinBoosterPanel) {
    Start();
    save().GiveMeHardCurrency(SuperBigFloat(60.0f), true);
    float announced = -1;
    engine::Subscription multiplier =
        CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe([&](float m) { announced = m; });
    Buy("BO0400");
    const CoinBoosterInventory::Data* entry = save().data.coinBoosterInventory.GetData("BC04");
    ASSERT_NE(entry, nullptr) << "the coin booster panel did not receive the shop's booster";
    EXPECT_NEAR(entry->currentTimer, 1800.0f, 1.0f);
    EXPECT_FALSE(entry->isCooldown);
    EXPECT_EQ(announced, 10.0f);
    EXPECT_EQ(Gems(save()), 0.0f);
}

TEST_F(ShopBoosterTest, TheShopsRewardsFlyFromTheBuyButtonsScreenPoint) {
    Start();
    glm::vec3 from{-1};
    engine::Subscription sent = IAPPanel::onRewardSendPosition.Subscribe(
        [&](glm::vec3 p, const SuperBigFloat&, CurrencyType, bool, int) { from = p; });
    engine::GameObject* button = engine::GameObject::Find("UI/IAPPanel/Body/List/Gems/Row0/GM0100/BuyButton");
    ASSERT_NE(button, nullptr);
    Buy("GM0100");
    EXPECT_EQ(from, UI_Coin_Fly_Effect::ScreenPoint(*button->GetComponent<engine::Button>()));
    EXPECT_GT(IconsInFlight(CurrencyType::hard), 0);
    EXPECT_EQ(IconsInFlight(CurrencyType::soft), 0);
}

}  // namespace
}  // namespace isle_test
