#pragma once
// The analytics services' keys and identifiers. They are settings of the installation, read
// from the environment (empty when unset): never literals in code, never written to the log.

#include <string>

class AnalyticsSettings {
public:
    static inline constexpr const char* kFunnelKeyVariable = "ISLEOPOLIS_FUNNEL_KEY";
    static inline constexpr const char* kStoreAppIdVariable = "ISLEOPOLIS_STORE_APP_ID";
    static inline constexpr const char* kPurchaseKeyVariable = "ISLEOPOLIS_PURCHASE_KEY";
    static inline constexpr const char* kPurchaseCallbackObjectVariable =
        "ISLEOPOLIS_PURCHASE_CALLBACK_OBJECT";
    static inline constexpr const char* kShareLinkVariable = "ISLEOPOLIS_SHARE_LINK";

    // The funnel service's application key.
    static std::string FunnelKey() { return Read(kFunnelKeyVariable); }
    // The application's store identifier.
    static std::string StoreAppId() { return Read(kStoreAppIdVariable); }
    // The purchase-attribution service's developer key.
    static std::string PurchaseKey() { return Read(kPurchaseKeyVariable); }
    // The name of the object that receives the purchase service's callbacks.
    static std::string PurchaseCallbackObject() { return Read(kPurchaseCallbackObjectVariable); }
    // The web link the social share sends.
    static std::string ShareLink() { return Read(kShareLinkVariable); }

private:
    static std::string Read(const char* variable);
};
