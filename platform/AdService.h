#pragma once
// What the game's ad code sees of a rewarded-video mediation service: initialise with
// the application key and ad units, show a video for a placement, and the callbacks
// the service raises while the video is shown. The game talks to AdService::Current(),
// which is the sandbox unless another service has been installed.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform {

// The ad unit of rewarded videos, as passed to Init.
inline const std::string kRewardedVideoAdUnit = "rewardedvideo";

// The environment variable that holds the service's application key. The key is a
// setting of the installation: never a literal in code, never written to the log.
inline constexpr const char* kAdsAppKeyVariable = "ISLEOPOLIS_ADS_APP_KEY";

inline std::string AdsAppKeyFromEnvironment() {
    const char* value = std::getenv(kAdsAppKeyVariable);
    return value ? std::string(value) : std::string();
}

struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdError {
    int code = 0;
    std::string description;
};

class AdService {
public:
    AdService() = default;
    virtual ~AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
    // The application went to the background (true) or came back (false).
    virtual void SetPause(bool paused) = 0;
    virtual std::optional<AdPlacement> GetPlacementInfo(const std::string& placementName) = 0;

    // Callbacks, raised on the frame thread.
    engine::Event<> onRewardedVideoAdOpened;
    engine::Event<> onRewardedVideoAdClosed;
    engine::Event<bool> onRewardedVideoAvailabilityChanged;
    engine::Event<> onRewardedVideoAdStarted;
    engine::Event<> onRewardedVideoAdEnded;
    engine::Event<const AdPlacement&> onRewardedVideoAdRewarded;
    engine::Event<const AdError&> onRewardedVideoAdShowFailed;

    // The service the game uses; the sandbox unless Install was given another one.
    static AdService& Current();
    // Installs a service (nullptr: back to the sandbox). The caller keeps it alive.
    static void Install(AdService* service);
};

}  // namespace platform
