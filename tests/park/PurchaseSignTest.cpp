/*
 * Drives one price sign through prices, a change of balance and taps, and checks which part shows
 * and which events come out.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "tests/park/ParkFixture.h"

using isle_test::ParkFixture;

TEST_F(ParkFixture, PriceSignFollowsTheCoinBalanceAndRoutesTaps) {
    Launch(isle_test::kReturningSave);
    RunSeconds(0.5f);
    auto* sign = engine::GameObject::Find("WorldSpawn/TestWorld/Island1/ST01/PurchaseSign")
                     ->GetComponent<PurchaseMe>();
    sign->gameObject()->SetActive(true);
    // The balance is below 999.6, so the sign shows the price as out of reach; the later gift of
    // 1000 covers it.
    sign->SetPrice(SuperBigFloat(999.6f), false);
    EXPECT_EQ(sign->priceText->text, "1000");  // whole numbers up to 1000
    EXPECT_TRUE(sign->notEnoughSign->activeSelf());
    EXPECT_FALSE(sign->enoughSign->activeSelf());
    save().GiveMeSoftCurrency(SuperBigFloat(1000));
    EXPECT_TRUE(sign->enoughSign->activeSelf());  // the balance change switched it
    // The second number is the thousands step: 1.5 with step 1 is 1500, more than the 1000 coins
    // held.
    sign->SetPrice(SuperBigFloat(1.5f, 1), false);
    EXPECT_EQ(sign->priceText->text, "1.5K");
    EXPECT_TRUE(sign->notEnoughSign->activeSelf());

    std::vector<std::string> calls;
    auto a = sign->onNotEnoughTap.Subscribe([&] { calls.push_back("notEnough"); });
    auto b = sign->onEnoughTap.Subscribe([&] { calls.push_back("enough"); });
    auto c = sign->onPurchaseTap.Subscribe([&] { calls.push_back("purchase"); });
    // A tap on either price part raises its own event and then the general purchase event. The tap
    // on the free part adds nothing, which leaves four entries in the list.
    Tap::onPurchaseTap.Invoke(sign->notEnoughSign.get());
    Tap::onPurchaseTap.Invoke(sign->freePart.get());  // not a tappable part
    sign->SetPrice(SuperBigFloat(0), true);
    EXPECT_TRUE(sign->freePart->activeSelf());
    Tap::onPurchaseTap.Invoke(sign->enoughSign.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"notEnough", "purchase", "enough", "purchase"}));
}
