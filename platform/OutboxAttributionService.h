#pragma once
// The purchase-attribution service on top of the outbox: each rich event becomes an
// event {"service": "attribution", "params": {...}}. The developer key and the
// application identifier are kept for the session only; they are neither logged nor sent.

#include <string>

#include "platform/PurchaseAttributionService.h"

namespace platform {

class AnalyticsHub;

class OutboxAttributionService final : public PurchaseAttributionService {
public:
    explicit OutboxAttributionService(AnalyticsHub& hub) : hub_(hub) {}

    void SetDeveloperKey(const std::string& key) override { developerKey_ = key; }
    void SetAppId(const std::string& appId) override { appId_ = appId; }
    void Init(const std::string& key, const std::string& callbackObjectName) override;
    void SendRichEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

    bool initialized() const { return initialized_; }
    const std::string& callbackObjectName() const { return callbackObject_; }

private:
    AnalyticsHub& hub_;
    std::string developerKey_;
    std::string appId_;
    std::string callbackObject_;
    bool initialized_ = false;
};

}  // namespace platform
