#pragma once
// Reports every granted offer to the purchase-attribution service as one revenue event.
// Keys and identifiers are settings; of the three platform pairs only the Android one is used.

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Subscription.h"

struct IAPContentData;

class PurchaseAttributionController : public engine::Component {
public:
    std::string appIdiOS;
    std::string appDeployKeyiOS;
    std::string appIdAndroid;
    std::string appDeployKeyAndroid;
    std::string appIdOther;
    std::string appDeployKeyOther;
    // The object that receives the service's callbacks (a setting; this object's name when unset).
    std::string callbackObjectName;

    PurchaseAttributionController();

    void Awake() override;
    void OnDestroy() override;

    // The values of the revenue event for one granted offer.
    static std::map<std::string, std::string> PurchaseValues(const IAPContentData& row);
    void OnIAPBoughtSuccess(const IAPContentData& row);

private:
    engine::Subscription bought_;
};
