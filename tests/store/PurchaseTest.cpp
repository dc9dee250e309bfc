// Purchases in the running game on the small park: the store's start-up with and without a
// network, BuyProductID and ProcessPurchase, every payment kind through the shop's buy
// buttons, the events of each grant, and purchases the store delivers after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/RuntimePlatforms.h"
#include "platform/SandboxStore.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"
#include "tests/store/StoreFixture.h"

namespace {

using platform::SandboxStore;
using Strings = std::vector<std::string>;

// Follows purchases from a buy button or a direct controller call to their effect on the save, the
// log and the raised events. Most tests start the game, buy by offer uid and compare balances;
// TakeEvents hands over what was raised since its last call, so exact lists also fix the order.
// The sandbox store keeps its transactions across a restart, which lets tests deliver a purchase
// to a later run of the game. Direct ProcessPurchase calls stand for deliveries that no buy button
// started.
class PurchaseTest : public isle_test::StoreFixture {
protected:
    // Hands out the row in the design database, not a copy, so a test that wants to alter an offer
    // copies it first, as the price test does.
    const IAPContentData& Offer(const std::string& uid) {
        const IAPContentData* row = DesignData::database().data.iapData.GetIAPContentData(uid);
        EXPECT_NE(row, nullptr) << uid;
        return *row;
    }
    // Builds what the store would hand to the controller. The transaction text matters most: a
    // second delivery with the same one counts as already granted.
    static platform::Product Delivered(const std::string& id, const std::string& transaction) {
        platform::Product p;
        p.definition.id = id;
        p.storeSpecificId = id;
        p.transactionID = transaction;
        return p;
    }
};

}  // namespace

// Runs in two stages: the controller alone, then the whole game. Both need the network switched
// off first, because the controller looks for its store while it starts.
TEST_F(PurchaseTest, WithoutANetworkTheStoreReportsNoneAtOnceAndTheSaveStillLoads) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    {
        // The controller on its own: the answer comes within Initialize, before any frame.
        engine::Engine engine;
        // Recording the argument in a list tells one report of no store, a single nullptr, from no
        // report at all or from two.
        std::vector<platform::StoreController*> heard;
        engine::Subscription s = IAPController::onIAPInitialized.Subscribe(
            [&](platform::StoreController* c) { heard.push_back(c); });
        auto* controller = engine::GameObject::Create("Store")->AddComponent<IAPController>();
        controller->Initialize();
        EXPECT_EQ(heard, std::vector<platform::StoreController*>{nullptr});
        EXPECT_FALSE(SandboxStore::IsInitializing());
        EXPECT_FALSE(controller->IsInitialized());
    }
    // This save holds 7 gems and two structures, so the checks below can tell a loaded save from a
    // fresh one. Loading must not depend on a store being there.
    Start(R"({"isTutorialSuccess": true, "hardCurrency": {"value": 7, "notation": 0},
              "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 1}]},
              "experience": {"lv": 2, "isGetReward": true}})");
    EXPECT_TRUE(log_.Contains("PlayerSave >> Loaded"));
    EXPECT_EQ(Gems(save()), 7.0f);
    EXPECT_EQ(IAPController::m_StoreController, nullptr);
    ASSERT_NE(engine::GameObject::Find("WorldSpawn/TestWorld/Island0/ST00"), nullptr);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_NE(Row("GM0100"), nullptr) << "the shop lists its offers without a store";
}

// Uses one product for the refused purchase and for the later delivery, because the callback
// passed to the refused call stays waiting and is run by that delivery.
TEST_F(PurchaseTest, ADeclaredProductThatIsNotRegisteredCannotBeBoughtButIsTakenWhenDelivered) {
    Start();
    IAPController* controller = Controller();
    ASSERT_TRUE(controller->IsInitialized());
    int called = 0;
    controller->BuyProductID(IAPController::tideway_starterpack_2, [&] { ++called; });
    EXPECT_TRUE(log_.Contains(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
    // Gives the store time to answer, so that a purchase started despite the logged failure would
    // show in the callback or the paid count.
    RunSeconds(0.2f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(SandboxStore::PaidCount(), 0);

    // Delivered anyway (a purchase made elsewhere): recognised, its waiting callback answers,
    // and the offer that sells it is granted, once for its transaction.
    const auto result = controller->ProcessPurchase(Delivered(IAPController::tideway_starterpack_2, "ext-1"));
    EXPECT_EQ(result, platform::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(log_.Contains("ProcessPurchase: PASS. Product: 'tideway_starterpack_2'"));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Gems(save()), 800.0f);
    // The second delivery carries the same transaction, so neither the 800 gems nor the callback
    // may come again. It is still answered with Complete, as the purchase has already been dealt
    // with.
    EXPECT_EQ(controller->ProcessPurchase(Delivered(IAPController::tideway_starterpack_2, "ext-1")),
              platform::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(log_.Contains("ProcessPurchase: already granted. Product: 'tideway_starterpack_2'"));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Gems(save()), 800.0f);

    // An id that no offer knows is also answered with Complete: it is logged and closed without
    // granting anything.
    EXPECT_EQ(controller->ProcessPurchase(Delivered("tideway_unknown", "ext-2")),
              platform::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(log_.Contains("ProcessPurchase: FAIL. Unrecognized product: 'tideway_unknown'"));
    EXPECT_EQ(Gems(save()), 800.0f);
}

// The store's product ids are outside text: each callback's log line quotes a head of one.
TEST_F(PurchaseTest, AProductIdFromTheStoreIsQuotedInTheLogByItsHeadOnly) {
    Start();
    IAPController* controller = Controller();
    // 100,008 characters, far beyond the 200 allowed for a log line below, so a callback that
    // printed the whole id would fail at once.
    const std::string id = "tideway_" + std::string(100000, 'x');
    // A capture of its own, opened after the start, so that the length limit applies to the lines
    // of the three callbacks and not to those of the game's start-up.
    engine::LogCapture log;
    EXPECT_EQ(controller->ProcessPurchase(Delivered(id, "ext-long")),
              platform::PurchaseProcessingResult::Complete);
    controller->OnPurchaseFailed(Delivered(id, "ext-long"),
                                 platform::PurchaseFailureReason::ProductUnavailable);
    controller->OnPurchaseDeferred(Delivered(id, "ext-long"));
    int naming = 0;
    for (const std::string& line : log.lines()) {
        EXPECT_LE(line.size(), 200u) << line.substr(0, 200);
        // Adds 1 for each line that contains the head of the id. The pattern has an opening quote
        // but no closing one, so it does not depend on where the id is cut.
        naming += line.find("'tideway_xx") != std::string::npos;
    }
    EXPECT_GE(naming, 3) << "each callback's line names the product";
}

// With 100 gems the first purchase at 80 leaves 20, which cannot pay for a second. The refused one
// must change neither balance and raise nothing but cannotBuy.
TEST_F(PurchaseTest, AGemOfferCostsItsPriceLessTheDiscountAndShortGemsBuyNothing) {
    Start();
    save().GiveMeHardCurrency(SuperBigFloat(100));
    EXPECT_EQ(PriceText("CN0400"), "80");
    EXPECT_TRUE(
        engine::GameObject::Find("UI/IAPPanel/Body/List/Coins/Row0/CN0400/BuyButton/Gem")->activeSelf());
    Buy("CN0400");
    EXPECT_EQ(Gems(save()), 20.0f);
    EXPECT_EQ(Coins(save()), 5000.0f);
    EXPECT_TRUE(log_.Contains("OnBuyTap >> Hard Currency Paid Success: Coin Bag"));
    EXPECT_EQ(TakeEvents(), (Strings{"coinBought CN0400", "send soft 5000", "success CN0400"}));
    // Checks the stored text as well as the balance in memory. A value of 5.0 with notation 1 is
    // the 5000 coins just bought, so the save was written after the grant and not before it.
    EXPECT_TRUE(save().LastSaveWritten());
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey)
                  .find(R"("softCurrency":{"value":5.0,"notation":1})"),
              std::string::npos)
        << "a purchase is saved";

    Buy("CN0400");
    // The list was emptied by the check above, so a coinBought or success event here would have to
    // come from the refused purchase.
    EXPECT_EQ(TakeEvents(), Strings{"cannotBuy"});
    EXPECT_TRUE(log_.Contains("OnBuyTap >> Not enough gems: Coin Bag"));
    EXPECT_EQ(Gems(save()), 20.0f);
    EXPECT_EQ(Coins(save()), 5000.0f);
}

// The cases share one save and run in order, so the balances at the end are sums over all of them.
// Real money, gems, a bundle and a video each have their own list of events.
TEST_F(PurchaseTest, EachGrantCreditsItsRewardsAndRaisesItsEvents) {
    Start();
    save().GiveMeHardCurrency(SuperBigFloat(1000));
    struct Case {
        const char* uid;
        Strings events;
    };
    const Case cases[] = {
        {"GM0100", {"try GM0100", "send hard 80", "userSuccess GM0100", "analytic GM0100", "success GM0100"}},
        // A gem-priced booster is a gem trade: no success events, but the booster runs.
        {"BO0400", {"coinBoosterBought BO0400", "booster BC04", "send iapCoinBooster 10", "success BO0400"}},
        {"SP0100",
         {"starterTry SP0100", "booster BC04", "send iapCoinBooster 10", "send hard 300", "send soft 20000",
          "send heart 2", "starterSuccess SP0100", "analytic SP0100", "success SP0100"}},
        {"CN0600", {"send soft 1000", "userSuccess CN0600", "analytic CN0600", "success CN0600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        // Drops whatever came before, such as events from the gift of 1000 gems, so that the list
        // compared below belongs to this purchase alone.
        TakeEvents();
        Buy(c.uid);
        // Only the video offer needs time to pass: 16 seconds outlast the sandbox's 15 second
        // video, and the grant follows its reward.
        if (std::string(c.uid) == "CN0600") RunSeconds(16.0f);  // the video plays
        EXPECT_EQ(TakeEvents(), c.events);
    }
    // BO0400 costs 60 gems, GM0100 brings 80 and SP0100 brings 300, which makes 1320. The coins
    // are 20000 from the bundle and 1000 from the video.
    EXPECT_EQ(Gems(save()), 1000.0f - 60 + 80 + 300);
    EXPECT_EQ(Coins(save()), 21000.0f);
    EXPECT_EQ(Hearts(save()), 2.0f);
    EXPECT_EQ(Row("SP0100"), nullptr) << "a bought bundle leaves the list";

    // The offer panel grants without the shop list's analytics; its booster, paid for, still runs.
    IAPPanel* shop = Shop();
    // Calls the grant directly, without a payment. Compared with the SP0100 case above,
    // starterTry, starterSuccess and analytic are gone, while the rewards, the booster and the
    // closing success event remain.
    shop->isSendEvent = false;
    shop->OnIAPBoughtCallback(Offer("SP0100"), glm::vec3(0));
    EXPECT_EQ(TakeEvents(), (Strings{"booster BC04", "send iapCoinBooster 10", "send hard 300",
                                     "send soft 20000", "send heart 2", "success SP0100"}));
}

// GM0100 brings 80 gems, which is just the price of CN0400, so a balance still at 80 shows that
// the coins were not charged for. The coins are 5000 from CN0400 and 1000 from CN0600, which here
// needs no video.
TEST_F(PurchaseTest, TheDeveloperSwitchGrantsEveryOfferWithoutPaymentStoreOrNetwork) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Start();
    DesignData::gameData().data.isAlwaysSkipIAP = true;
    const size_t alerts = engine::Device::alerts().size();
    Buy("GM0100");
    Buy("CN0400");  // with no gems
    Buy("CN0600");
    EXPECT_EQ(log_.Count("Always success IAP."), 3);
    EXPECT_EQ(Gems(save()), 80.0f);
    EXPECT_EQ(Coins(save()), 6000.0f);
    EXPECT_EQ(engine::Device::alerts().size(), alerts);
    EXPECT_EQ(SandboxStore::PaidCount(), 0);
    // Switched off again so that the setting does not carry over to whatever runs next.
    DesignData::gameData().data.isAlwaysSkipIAP = false;
}

// Gem offers are paid out of the save and need no store: 100 gems less 80 leaves 20 and brings
// 5000 coins. The real-money offer and the video each raise one alert instead.
TEST_F(PurchaseTest, WithoutANetworkRealMoneyAndVideosAlertAndGemsStillBuy) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Start();
    save().GiveMeHardCurrency(SuperBigFloat(100));
    const size_t alerts = engine::Device::alerts().size();
    Buy("GM0100");
    Buy("CN0600");
    // An ASSERT, because the lines below read the last alert and would otherwise look at one from
    // elsewhere, or at none.
    ASSERT_EQ(engine::Device::alerts().size(), alerts + 2);
    const engine::NativeAlert& alert = engine::Device::alerts().back();
    EXPECT_EQ(alert.title, "Error");
    EXPECT_EQ(alert.message, "No Internet Connection");
    EXPECT_EQ(alert.button, "Okay");
    Buy("CN0400");
    EXPECT_EQ(Coins(save()), 5000.0f);
    EXPECT_EQ(Gems(save()), 20.0f);

    // The store came up without the device reporting a network: real money still alerts,
    // because the store is not there to take it.
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The network is back, but this run of the game started without a store, so a check of
    // reachability alone would let the purchase through.
    Buy("GM0100");
    EXPECT_EQ(engine::Device::alerts().size(), alerts + 3);
    EXPECT_EQ(Gems(save()), 20.0f);
}

// FP0100 and PM0000 both sell the ride ST02, so buying the first marks the second as bought too.
// GM0100 stays as proof that the list is not simply emptied, and the restart shows that the
// removal is kept in the save.
TEST_F(PurchaseTest, BuyingABundleRemovesItAndEveryOfferOfTheSameRide) {
    Start();
    ASSERT_NE(Row("PM0000"), nullptr);
    Buy("FP0100");
    EXPECT_EQ(Gems(save()), 500.0f);
    const auto* ride = save().data.inventorySaveStructures.GetStructureSaveData("ST02");
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->lv, 1);
    EXPECT_TRUE(Bought(save(), "FP0100"));
    EXPECT_TRUE(Bought(save(), "PM0000"));
    EXPECT_EQ(Row("FP0100"), nullptr);
    EXPECT_EQ(Row("PM0000"), nullptr);
    EXPECT_NE(Row("GM0100"), nullptr);
    Restart();
    EXPECT_EQ(Row("FP0100"), nullptr);
    EXPECT_EQ(Row("PM0000"), nullptr);
}

// The purchase pays the first 50 gems at once and counts that as day 1 of 30. One entry in the
// inventory shows that it was registered a single time.
TEST_F(PurchaseTest, ADailyDealGrantsOnceNowAndRegistersThirtyDays) {
    Start();
    Buy("DD0100");
    EXPECT_EQ(Gems(save()), 50.0f);
    auto* daily = save().data.dailyRewardInventory.GetData("DD0100");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->day, 1);
    EXPECT_EQ(daily->maxDay, 30);
    EXPECT_EQ(save().data.dailyRewardInventory.data.size(), 1u);
    EXPECT_EQ(Row("DD0100"), nullptr);
}

TEST_F(PurchaseTest, EachOutcomeOfTheStore) {
    // gems is the balance expected after this outcome taken by itself, not a running total: 80 for
    // Success and 0 for the other three.
    struct Case {
        SandboxStore::PurchaseOutcome outcome;
        const char* line;  // what the log says
        float gems;
    };
    const Case cases[] = {
        {SandboxStore::PurchaseOutcome::Success, "ProcessPurchase: PASS. Product: 'tideway_gempack_1'", 80},
        {SandboxStore::PurchaseOutcome::Fail,
         "OnPurchaseFailed: FAIL. Product: 'tideway_gempack_1', PurchaseFailureReason: PaymentDeclined", 0},
        {SandboxStore::PurchaseOutcome::Cancel,
         "OnPurchaseFailed: FAIL. Product: 'tideway_gempack_1', PurchaseFailureReason: UserCancelled", 0},
        {SandboxStore::PurchaseOutcome::Pending, "OnPurchaseDeferred: Product: 'tideway_gempack_1'", 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(SandboxStore::ToString(c.outcome));
        save().data.hardCurrency.Clone();
        SandboxStore::SetPurchaseOutcome(c.outcome);
        // Cleared in each round, since the outcomes share a product and a line from an earlier
        // round could otherwise satisfy the check.
        log_.Clear();
        Buy("GM0100");
        EXPECT_TRUE(log_.Contains("Purchasing product asychronously: 'tideway_gempack_1'"));
        EXPECT_TRUE(log_.Contains(c.line));
        EXPECT_EQ(Gems(save()), c.gems);
    }
    // The deferred purchase is approved while the game is closed: the next start grants the
    // offer it was started for, once.
    EXPECT_EQ(save().data.iapPurchaseInventory.GetPending(IAPController::tideway_gempack_1)->uid, "GM0100");
    SandboxStore::SetPurchaseOutcome(SandboxStore::PurchaseOutcome::Success);
    engine::Application::SetPaused(true);
    launcher_->Shutdown();
    // Approved after the shutdown and before the launch, so no running game can hear of it and the
    // grant has to come from the next start.
    SandboxStore::ApproveDeferred();
    Launch();
    RunSeconds(2.0f);
    EXPECT_EQ(Gems(save()), 80.0f);
    EXPECT_TRUE(SandboxStore::Transactions().empty()) << "the store was told it is complete";
    EXPECT_EQ(save().data.iapPurchaseInventory.GetPending(IAPController::tideway_gempack_1), nullptr);
    Restart();
    EXPECT_EQ(Gems(save()), 80.0f);
    // Success and the approved Pending purchase were paid; Fail and Cancel do not count. The
    // restart before this line must add neither gems nor a payment.
    EXPECT_EQ(SandboxStore::PaidCount(), 2);
}

// The order matters because of a possible stop halfway: if the store were told first and the game
// ended before saving, neither side would still hold the purchase.
TEST_F(PurchaseTest, ADeliveryThatFindsNoShopWaitsForItAndIsSavedBeforeTheStoreHearsOfIt) {
    Start();
    IAPController* controller = Controller();
    IAPPanel* shop = Shop();
    // No shop to grant it (as before the park is up): the store is told to keep it.
    controller->iapPanel = nullptr;
    controller->BuyProductID(IAPController::tideway_gempack_1, nullptr, "GM0100");
    RunSeconds(0.2f);
    EXPECT_EQ(Gems(save()), 0.0f);
    // The controller holds the delivery while the store keeps the transaction Unfinished, so the
    // purchase can still be delivered again if the game closes now.
    EXPECT_EQ(controller->WaitingDeliveryCount(), 1u);
    ASSERT_EQ(SandboxStore::Transactions().size(), 1u);
    EXPECT_EQ(SandboxStore::Transactions()[0].state, SandboxStore::TransactionState::Unfinished);

    // Setting the field is all it takes. Nothing calls the controller here, so it must pick the
    // waiting delivery up by itself during the next frames.
    controller->iapPanel = shop;
    RunSeconds(0.1f);
    EXPECT_EQ(Gems(save()), 80.0f);
    EXPECT_EQ(controller->WaitingDeliveryCount(), 0u);
    EXPECT_TRUE(SandboxStore::Transactions().empty());
    // The transaction id is stored along with the gems, which is how a repeated delivery can be
    // recognised after a restart.
    EXPECT_NE(
        engine::PlayerPrefs::GetString(PlayerSave::kSaveKey).find(R"("transactionID":"sandbox-000001")"),
        std::string::npos);
}

TEST_F(PurchaseTest, PriceTextsComeFromTheStoreThenTheCacheThenTheDesignPrice) {
    // Set before the start so that the prices the game first sees, and caches in its save, are
    // already the German ones in euros.
    SandboxStore::SetStorefront("de-DE", "EUR", 0.9);
    Start();
    // The expected text has a decimal comma and a non-breaking space before the euro sign, so an
    // ordinary space would not match.
    EXPECT_EQ(PriceText("GM0100"), "0,89\u00A0\u20AC");
    EXPECT_EQ(PriceText("FP0300"), "Invaild IAP UID.");  // declared, not registered
    EXPECT_EQ(PriceText("CN0600"), "Watch Ads");
    EXPECT_EQ(Controller()->GetIAPLocalizedTitle(IAPController::tideway_gempack_1), "Handful of Munni");

    // Without a store the text comes from the cache if the product was priced before, as GM0100
    // was. FP0300 had no store price to cache and falls through to its design price.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Restart();
    EXPECT_EQ(PriceText("GM0100"), "0,89\u00A0\u20AC") << "the price first seen, cached in the save";
    EXPECT_EQ(PriceText("FP0300"), "$19.99");
    // A copy, so that the design row stays as it is. A product id never priced rules out the
    // cache, a cleared cost rules out the design price, and what remains is "Free".
    IAPContentData unpriced = Offer("GM0100");
    unpriced.Sku = "tideway_never_seen";
    unpriced.PurchaseCost.clear();
    EXPECT_EQ(Controller()->GetOfferPriceText(unpriced), "Free");
    // These two getters ask the store alone and do not fall back to the cache, although the same
    // product still has a cached price text above.
    EXPECT_EQ(Controller()->GetIAPLocalizedPriceString(IAPController::tideway_gempack_1), "Not initialized");
    EXPECT_EQ(Controller()->GetIAPLocalizedPrice(IAPController::tideway_gempack_1), 0.0);
}

// Goes through restoring on a platform without it, with the purchase already in the save, with a
// save that has lost it, and without a store.
TEST_F(PurchaseTest, RestoreDeliversANonConsumableAgainWhichAFreshSaveGrants) {
    Start();
    IAPController* controller = Controller();
    Buy("BO0000");
    EXPECT_EQ(TakeEvents(), (Strings{"try BO0000", "booster BC03", "send iapCoinBooster 2",
                                     "userSuccess BO0000", "analytic BO0000", "success BO0000"}));
    controller->RestorePurchases();
    EXPECT_TRUE(
        log_.Contains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));

    // Only the reported platform changes; the same controller then goes ahead with the restore.
    // The purchase comes back under a transaction the save already knows, so it is logged and
    // raises no event.
    platform::RuntimePlatforms::SetCurrent(platform::RuntimePlatform::IPhonePlayer);
    controller->RestorePurchases();
    EXPECT_TRUE(log_.Contains("RestorePurchases started ..."));
    RunSeconds(0.1f);
    EXPECT_TRUE(log_.Contains("ProcessPurchase: already granted. Product: 'tideway_booster_0'"));
    EXPECT_TRUE(log_.Contains(
        "RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
    EXPECT_TRUE(TakeEvents().empty());

    // A new install: the store still knows the purchase, the save does not.
    launcher_->Shutdown();
    engine::PlayerPrefs::DeleteKey(PlayerSave::kSaveKey);
    // The backup copy has to go too, otherwise the save might be recovered from it and the
    // purchase would count as already granted.
    engine::PlayerPrefs::DeleteKey(std::string(PlayerSave::kSaveKey) + ".bak");
    engine::PlayerPrefs::Save();
    Start();
    // Fetched anew, because the controller used above belonged to the game that was shut down. The
    // events lack the try event seen at the purchase, since no buy button was tapped this time.
    Controller()->RestorePurchases();
    RunSeconds(0.1f);
    EXPECT_EQ(TakeEvents(), (Strings{"booster BC03", "send iapCoinBooster 2", "userSuccess BO0000",
                                     "analytic BO0000", "success BO0000"}));

    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Restart();
    Controller()->RestorePurchases();
    EXPECT_TRUE(log_.Contains("RestorePurchases FAIL. Not initialized."));
}
