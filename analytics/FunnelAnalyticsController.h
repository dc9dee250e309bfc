#pragma once
// Reports the player's progress and the offers' funnels to the funnel-analytics service:
// one named event with a text value for each game event it listens to. It holds no game
// state; the park level is read from the save at the moment of each event.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "platform/FunnelService.h"

class PlayerSave;

class FunnelAnalyticsController : public engine::Component {
public:
    // The service's application key (a setting, read when the object is made).
    std::string appDeployKey;
    // The service handle of the last connection.
    platform::FunnelService::Instance* instance = nullptr;

    FunnelAnalyticsController();

    void Awake() override;
    void OnDestroy() override;

    // Gets the service handle for appDeployKey and connects it.
    void Connect();
    // One event: fire-and-forget.
    void SendEvent(const std::string& name, const std::string& value);
    // An event whose value is the park level.
    void SendParkLevelEvent(const std::string& name);

    // experience.lv of the save as a whole number ("0" without a save).
    std::string ParkLevel() const;

private:
    ::PlayerSave* Save() const;
    void Subscribe();

    std::vector<engine::Subscription> subscriptions_;
};
