#pragma once
// What the game's analytics code sees of the purchase-attribution service: a developer
// key and an application identifier, initialisation with the name of the object that
// receives its callbacks, and rich events with text values.
// The game talks to PurchaseAttributionService::Current(); until a service is
// installed events go nowhere.

#include <map>
#include <string>

namespace platform {

class PurchaseAttributionService {
public:
    PurchaseAttributionService() = default;
    virtual ~PurchaseAttributionService() = default;
    PurchaseAttributionService(const PurchaseAttributionService&) = delete;
    PurchaseAttributionService& operator=(const PurchaseAttributionService&) = delete;

    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Init(const std::string& key, const std::string& callbackObjectName) = 0;
    // Fire-and-forget: no result, never blocks the caller.
    virtual void SendRichEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;

    static PurchaseAttributionService& Current();
    // Installs a service (nullptr: back to the silent one). The caller keeps it alive.
    static void Install(PurchaseAttributionService* service);
};

}  // namespace platform
