/*
 * Sets up the purchase-attribution service and forwards each bought offer to it as an af_purchase
 * event. Awake sets the key and the app id, calls Init and then subscribes to IAPPanel's success
 * event, which leads to OnIAPBoughtSuccess and the map PurchaseValues builds. The subscription is
 * given up in OnDestroy.
 */
#include "analytics/PurchaseAttributionController.h"

#include "analytics/AnalyticsSettings.h"
#include "data/IAPContentData.h"
#include "engine/GameObject.h"
#include "platform/PurchaseAttributionService.h"
#include "store/IAPPanel.h"

// The Android and other pairs are copied from the iOS members, so those must stay declared first:
// members are initialized in declaration order.
PurchaseAttributionController::PurchaseAttributionController()
    : appIdiOS(AnalyticsSettings::StoreAppId()),
      appDeployKeyiOS(AnalyticsSettings::PurchaseKey()),
      appIdAndroid(appIdiOS),
      appDeployKeyAndroid(appDeployKeyiOS),
      appIdOther(appIdiOS),
      appDeployKeyOther(appDeployKeyiOS),
      callbackObjectName(AnalyticsSettings::PurchaseCallbackObject()) {}

void PurchaseAttributionController::Awake() {
    if (callbackObjectName.empty()) callbackObjectName = gameObject()->name();
    platform::PurchaseAttributionService& service = platform::PurchaseAttributionService::Current();
    service.SetDeveloperKey(appDeployKeyAndroid);
    service.SetAppId(appIdAndroid);
    service.Init(appDeployKeyAndroid, callbackObjectName);
    bought_ = IAPPanel::onIAPBoughtSuccess.Subscribe(
        [this](const IAPContentData& row) { OnIAPBoughtSuccess(row); });
}

void PurchaseAttributionController::OnDestroy() {
    bought_.Reset();
}

std::map<std::string, std::string> PurchaseAttributionController::PurchaseValues(const IAPContentData& row) {
    // The cost goes out as the row's own text, with no conversion.
    return {{"af_currency", "USD"},
            {"af_revenue", row.PurchaseCost},
            {"af_quantity", "1"},
            {"af_content_type", "iap"}};
}

void PurchaseAttributionController::OnIAPBoughtSuccess(const IAPContentData& row) {
    platform::PurchaseAttributionService::Current().SendRichEvent("af_purchase", PurchaseValues(row));
}
