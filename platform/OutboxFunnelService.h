#pragma once
// The funnel-analytics service on top of the outbox: each SendEvent becomes an event
// {"service": "funnel", "value": value}. The deploy key only selects the handle; it is
// neither stored nor sent.

#include <map>
#include <memory>
#include <string>

#include "platform/FunnelService.h"

namespace platform {

class AnalyticsHub;

class OutboxFunnelService final : public FunnelService {
public:
    explicit OutboxFunnelService(AnalyticsHub& hub);
    ~OutboxFunnelService() override;

    Instance& GetInstance(const std::string& appDeployKey) override;

    // How many times a handle was connected (the game reconnects on every resume).
    int connects() const { return connects_; }

private:
    class OutboxInstance;

    AnalyticsHub& hub_;
    std::map<std::string, std::unique_ptr<OutboxInstance>> instances_;
    int connects_ = 0;
};

}  // namespace platform
