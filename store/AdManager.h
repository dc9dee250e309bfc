#pragma once
// The one place every feature asks for a rewarded video. Each request is answered
// once with true (reward earned) or false, on top of the mediation adapter's answer:
// a video that answers within 5 seconds of the request, or an answer that arrives
// while the device is offline, counts as failed.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class AdMediationController;
struct GameData;

class AdManager : public engine::Component {
public:
    using Callback = std::function<void(bool)>;

    // Screen-sleep settings of the device.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    // An answer this soon after its request (in seconds) is not a watched video.
    static constexpr double kMinimumWatchSeconds = 5.0;

    static inline engine::Ref<AdManager> Instance;

    // Scene references; gameData falls back to GameDataController.Instance's.
    ::GameData* gameData = nullptr;
    engine::Ref<AdMediationController> adMediationController;

    Callback rewardedVideoCallback;
    std::string dateTimeForCheckDuration;  // UTC time of the last request

    void Awake() override;

    void ShowRewardedVideo(Callback callback);
    // The adapter's answer.
    void OnRewardedVideoCallback(bool isSuccess);

private:
    ::GameData* m_GameData() const;
    void Answer(bool result);
};
