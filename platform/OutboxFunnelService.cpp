/*
 * Hands out one handle for each deploy key and queues the handles' events on the hub; connections
 * are counted together for all keys.
 */
#include "platform/OutboxFunnelService.h"

#include "platform/AnalyticsHub.h"

namespace platform {

class OutboxFunnelService::OutboxInstance final : public Instance {
public:
    explicit OutboxInstance(OutboxFunnelService& owner) : owner_(owner) {}
    void Connect() override { ++owner_.connects_; }
    void SendEvent(const std::string& name, const std::string& value) override {
        nlohmann::ordered_json properties;
        properties["value"] = value;
        owner_.hub_.Queue("funnel", name, std::move(properties));
    }

private:
    OutboxFunnelService& owner_;
};

OutboxFunnelService::OutboxFunnelService(AnalyticsHub& hub) : hub_(hub) {}
OutboxFunnelService::~OutboxFunnelService() = default;

FunnelService::Instance& OutboxFunnelService::GetInstance(const std::string& appDeployKey) {
    // Inserts an empty slot for a new key. Once filled, it gives later calls the same handle,
    // which lives as long as the service.
    auto& slot = instances_[appDeployKey];
    if (!slot) slot = std::make_unique<OutboxInstance>(*this);
    return *slot;
}

}  // namespace platform
