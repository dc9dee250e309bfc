#pragma once
// What the game's analytics code sees of the funnel-analytics service: a handle per
// application key, which connects and then takes named events with a text value.
// The game talks to FunnelService::Current(); until a service is installed (the
// application installs the outbox-backed one at start-up) events go nowhere.

#include <string>

namespace platform {

class FunnelService {
public:
    // The service handle for one application key.
    class Instance {
    public:
        virtual ~Instance() = default;
        virtual void Connect() = 0;
        // Fire-and-forget: no result, never blocks the caller.
        virtual void SendEvent(const std::string& name, const std::string& value) = 0;
    };

    FunnelService() = default;
    virtual ~FunnelService() = default;
    FunnelService(const FunnelService&) = delete;
    FunnelService& operator=(const FunnelService&) = delete;

    // The handle for a key; the service owns it and keeps it alive as long as itself.
    virtual Instance& GetInstance(const std::string& appDeployKey) = 0;

    static FunnelService& Current();
    // Installs a service (nullptr: back to the silent one). The caller keeps it alive.
    static void Install(FunnelService* service);
};

}  // namespace platform
