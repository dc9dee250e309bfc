#pragma once
// The store controller: registers the game's products with the store-purchasing service,
// reports once per game scene whether a store is available, starts real-money purchases and
// takes the purchases the store delivers.
//
// A delivered purchase is granted exactly once: the offer a purchase was started for is
// recorded in the save before the store is asked; when the store delivers the purchase (now,
// or at a later start after a kill) the offer is granted, the save is written with the grant
// and the record of the transaction, and only then is the store told the purchase is complete.
// A purchase the store delivers again after that finds its transaction granted and is only
// completed. Deliveries that arrive before the park is ready to save wait for it.

#include <functional>
#include <string>
#include <vector>

#include "data/IAPContentRewardData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/IParkStore.h"
#include "park/ParkEvents.h"
#include "platform/StoreTypes.h"

class IAPPanel;
class PlayerSave;
struct Database;
struct IAPContentData;

class IAPController : public IParkStore, public platform::IStoreListener {
public:
    using OnIAPInitialized = engine::StaticEvent<platform::StoreController*>;
    using Callback = std::function<void()>;

    // The product identifiers; each field's name is its value.
    static inline const std::string tideway_gempack_1 = "tideway_gempack_1";
    static inline const std::string tideway_gempack_2 = "tideway_gempack_2";
    static inline const std::string tideway_gempack_3 = "tideway_gempack_3";
    static inline const std::string tideway_gempack_4 = "tideway_gempack_4";
    static inline const std::string tideway_gempack_5 = "tideway_gempack_5";
    static inline const std::string tideway_gempack_6 = "tideway_gempack_6";
    static inline const std::string tideway_instantcoin_1 = "tideway_instantcoin_1";
    static inline const std::string tideway_instantcoin_2 = "tideway_instantcoin_2";
    static inline const std::string tideway_instantcoin_3 = "tideway_instantcoin_3";
    static inline const std::string tideway_starterpack_1 = "tideway_starterpack_1";
    static inline const std::string tideway_starterpack_2 = "tideway_starterpack_2";
    static inline const std::string tideway_starterpack_3 = "tideway_starterpack_3";
    static inline const std::string tideway_followpack_1 = "tideway_followpack_1";
    static inline const std::string tideway_followpack_2 = "tideway_followpack_2";
    static inline const std::string tideway_followpack_3 = "tideway_followpack_3";
    static inline const std::string tideway_booster_0 = "tideway_booster_0";
    static inline const std::string tideway_booster_1 = "tideway_booster_1";
    static inline const std::string tideway_booster_2 = "tideway_booster_2";
    static inline const std::string tideway_booster_3 = "tideway_booster_3";
    static inline const std::string tideway_dailydelivery_1 = "tideway_dailydelivery_1";
    static inline const std::string tideway_dailydelivery_2 = "tideway_dailydelivery_2";
    static inline const std::string tideway_dailydelivery_3 = "tideway_dailydelivery_3";
    static inline const std::string tideway_chestpack_1 = "tideway_chestpack_1";
    static inline const std::string tideway_chestpack_2 = "tideway_chestpack_2";
    static inline const std::string tideway_chestpack_3 = "tideway_chestpack_3";
    static inline const std::string tideway_chestpack_4 = "tideway_chestpack_4";
    static inline const std::string tideway_chestpack_5 = "tideway_chestpack_5";
    static inline const std::string tideway_chestpack_6 = "tideway_chestpack_6";
    static inline const std::string kProductNameAppleSubscription = "com.isleopolis.tideway.vip.apple";
    static inline const std::string kProductNameGooglePlaySubscription =
        "com.isleopolis.tideway.vip.googleplay";

    // The 24 products registered with the store, in registration order.
    static const std::vector<platform::ProductDefinition>& RegisteredProducts();
    // All 28 identifiers recognised when a purchase is processed.
    static const std::vector<std::string>& RecognisedProducts();

    static inline platform::StoreController* m_StoreController = nullptr;
    static inline platform::ExtensionProvider* m_StoreExtensionProvider = nullptr;
    static inline OnIAPInitialized& onIAPInitialized = ParkEvents::onIAPInitialized;

    // Scene references; the save and the catalogue default to GameDataController's.
    ::PlayerSave* playerSave = nullptr;
    const ::Database* database = nullptr;
    // The shop, which grants a delivered purchase that no purchase view is waiting for.
    engine::Ref<IAPPanel> iapPanel;

    void Initialize() override;
    void InitializePurchasing();
    bool IsInitialized() const;
    // Whether an offer paid this way cannot be bought now: money needs the network and a
    // ready store, a video needs the network. `controller` may be null (no store in the scene).
    static bool IsPurchaseBlocked(IAPContentRewardData::PurchaseType type, const IAPController* controller);
    // Starts a real-money purchase; `callback` treats the offer as paid when the store delivers
    // this product. With the offer's UID, the purchase is first recorded in the save, so that
    // the offer is granted whenever the store delivers it, after a restart too.
    void BuyProductID(const std::string& productId, Callback callback, const std::string& offerUID = "");
    // Asks the store to deliver the non-consumables bought before (Apple's platforms only).
    void RestorePurchases();
    std::string GetIAPLocalizedPriceString(const std::string& productId) const;
    double GetIAPLocalizedPrice(const std::string& productId) const;
    std::string GetIAPLocalizedTitle(const std::string& productId) const;
    // An offer's price text: the store's, else the cached one, else "Free" for an offer
    // without a price, else its design price as local money.
    std::string GetOfferPriceText(const IAPContentData& row);

    // The last purchase the store refused or the player cancelled this run: "product: reason"
    // (e.g. "tideway_gempack_1: UserCancelled"), empty when none.
    const std::string& LastPurchaseFailure() const { return lastPurchaseFailure_; }
    // Purchases the store delivered that wait for the park to be ready to grant and save them.
    size_t WaitingDeliveryCount() const { return waiting_.size(); }
    // Purchases granted whose save has not reached the disk yet (the store is told once one has).
    size_t UnconfirmedDeliveryCount() const { return unconfirmed_.size(); }

    // Store-service callbacks.
    void OnInitialized(platform::StoreController* controller,
                       platform::ExtensionProvider* extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const platform::Product& product) override;

    void OnDestroy() override;

private:
    enum Slot { kDeliver };
    enum class Delivery { granted, notReady, unsaved };

    ::PlayerSave* m_PlayerSave();
    const ::Database* m_Database();
    bool ReadyToGrant();
    Delivery Deliver(const platform::Product& product);
    const IAPContentData* OfferFor(const std::string& productId, const std::string& recordedUID);
    engine::Routine DeliverWhenReady();
    void Wait(const platform::Product& product);
    void ConfirmWhenSaved(const platform::Product& product);
    void OnSaved();

    // The purchase in progress: its callback, the product and the offer it was started for.
    Callback successBoughtCallback;
    std::string successBoughtProductId;
    std::string successBoughtOfferUID;

    std::string lastPurchaseFailure_;
    std::vector<platform::Product> waiting_;
    std::vector<platform::Product> unconfirmed_;
    engine::Subscription saved_;
};
