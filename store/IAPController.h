#pragma once
// The store controller: registers the game's products with the store-purchasing
// service and reports, once per game scene, whether a store is available.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticEvent.h"
#include "platform/StoreTypes.h"

class IAPController : public engine::Component, public platform::IStoreListener {
public:
    using OnIAPInitialized = engine::StaticEvent<platform::StoreController*>;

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
    static inline OnIAPInitialized onIAPInitialized{"IAPController.onIAPInitialized"};

    void Initialize();
    void InitializePurchasing();
    bool IsInitialized() const;
    std::string GetIAPLocalizedPriceString(const std::string& productId) const;
    double GetIAPLocalizedPrice(const std::string& productId) const;
    std::string GetIAPLocalizedTitle(const std::string& productId) const;

    // Store-service callbacks.
    void OnInitialized(platform::StoreController* controller,
                       platform::ExtensionProvider* extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void ProcessPurchase(const platform::Product& product) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;

    void OnDestroy() override;

private:
    std::function<void()> successBoughtCallback;
};
