#pragma once
// The thin adapter to the ad mediation service: initialises it, shows a rewarded
// video, holds game time still while the video plays and turns the service's
// callbacks into one answer for AdManager.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "platform/AdService.h"

class AdMediationController : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using Callback = std::function<void(bool)>;

    static inline const std::string kPlacementName = "DefaultRewardedVideo";

    // The service's application key, a setting of the installation: when the scene
    // leaves it empty, Awake takes it from the environment (never from code, never logged).
    std::string appKey;
    // The service to talk to; empty: platform::AdService::Current().
    platform::AdService* service = nullptr;

    Callback rewardedVideoCallback;
    bool isSuccess = false;

    // A video has played to its end.
    static inline NoArg onRewardedVideoWatched{"AdMediationController.onRewardedVideoWatched"};

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // For AdManager only: one answer per call, unless a later call replaces the callback.
    void ShowRewardedVideo(Callback callback);
    std::optional<platform::AdPlacement> GetPlacementInfo(const std::string& placementName);

    // Service callbacks.
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const platform::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);

private:
    platform::AdService& Service();
    void End(bool result);

    std::vector<engine::Subscription> subscriptions_;
};
