/*
 * Turns the ad service's separate events into a single true or false for the stored callback.
 * ShowRewardedVideo stores the callback, stops game time and starts the video; a reward, a failed
 * show or a close then sets time running again and answers. Whichever of these comes first takes
 * the callback out, so the later ones find it empty and only reset the time scale.
 */
#include "store/AdMediationController.h"

#include <utility>

#include "engine/Time.h"

void AdMediationController::Awake() {
    if (appKey.empty()) appKey = platform::AdsAppKeyFromEnvironment();
    platform::AdService& ads = Service();
    ads.Init(appKey, {platform::kRewardedVideoAdUnit});
    ads.ValidateIntegration();

    // Emptied first, so a repeated Awake holds one set of subscriptions instead of two.
    subscriptions_.clear();
    subscriptions_.push_back(ads.onRewardedVideoAdOpened.Subscribe([this] { RewardedVideoAdOpenedEvent(); }));
    subscriptions_.push_back(ads.onRewardedVideoAdClosed.Subscribe([this] { RewardedVideoAdClosedEvent(); }));
    subscriptions_.push_back(ads.onRewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); }));
    subscriptions_.push_back(
        ads.onRewardedVideoAdStarted.Subscribe([this] { RewardedVideoAdStartedEvent(); }));
    subscriptions_.push_back(ads.onRewardedVideoAdEnded.Subscribe([this] { RewardedVideoAdEndedEvent(); }));
    subscriptions_.push_back(ads.onRewardedVideoAdRewarded.Subscribe(
        [this](const platform::AdPlacement& placement) { RewardedVideoAdRewardedEvent(placement); }));
    subscriptions_.push_back(ads.onRewardedVideoAdShowFailed.Subscribe(
        [this](const platform::AdError& error) { RewardedVideoAdShowFailedEvent(error); }));

    ads.ShouldTrackNetworkState(true);
}

void AdMediationController::OnApplicationPause(bool paused) {
    Service().SetPause(paused);
}

void AdMediationController::ShowRewardedVideo(Callback callback) {
    isSuccess = false;
    rewardedVideoCallback = std::move(callback);
    bool available = Service().IsRewardedVideoAvailable();
    // Time stops before the outcome is known because End may run inside this method; stopping it
    // afterwards would leave the game frozen at 0.
    engine::Time::SetTimeScale(0);
    if (available) {
        Service().ShowRewardedVideo(kPlacementName);
    } else {
        // The callback runs before this method returns, so a caller must have its own state ready
        // by then.
        End(false);
    }
}

std::optional<platform::AdPlacement> AdMediationController::GetPlacementInfo(
    const std::string& placementName) {
    return Service().GetPlacementInfo(placementName);
}

void AdMediationController::RewardedVideoAdClosedEvent() {
    engine::Time::SetTimeScale(1);
    // No reward came before the close: the answer is still false.
    if (rewardedVideoCallback) {
        Callback callback = std::exchange(rewardedVideoCallback, nullptr);
        callback(isSuccess);
    }
}

// Only announces that the video played through; the answer to the requester comes from the reward,
// failure or close event.
void AdMediationController::RewardedVideoAdEndedEvent() {
    onRewardedVideoWatched.Invoke();
}

void AdMediationController::RewardedVideoAdRewardedEvent(const platform::AdPlacement& /*placement*/) {
    End(true);
}

void AdMediationController::RewardedVideoAdShowFailedEvent(const platform::AdError& /*error*/) {
    End(false);
}

// Looked up on each call, so a service set later is used from the next call on.
platform::AdService& AdMediationController::Service() {
    return service ? *service : platform::AdService::Current();
}

void AdMediationController::End(bool result) {
    isSuccess = result;
    engine::Time::SetTimeScale(1);
    // Taken out before the call, so a requester that asks again from inside its answer
    // keeps its new request.
    if (rewardedVideoCallback) {
        Callback callback = std::exchange(rewardedVideoCallback, nullptr);
        callback(result);
    }
}
