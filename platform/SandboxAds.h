#pragma once
// A rewarded-video mediation service that behaves like the real one, with outcomes
// that tests, the sim and the desktop choose through the static settings below.
//
// A shown video plays for its length in unscaled frame time (the game's time scale is
// 0 while it plays) and stands still while the application is paused. Outcomes:
//   Success      opened, started; after the length: rewarded, ended, closed
//   Closed       opened, started; after the length: closed (no reward)
//   Fail         show failed, on the next frame (or after SetAnswerAfter seconds)
//   Unavailable  no video is available; showing anyway fails on the next frame
// CloseVideo() is the player closing the video early: closed at once, no reward.
// With network-state tracking on, no video is available while the device is offline.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdService.h"

namespace platform {

class SandboxAds final : public AdService {
public:
    enum class Outcome { Success, Fail, Closed, Unavailable };

    // The process's sandbox service.
    static SandboxAds& Instance();

    // --- Settings (tests, the sim, the developer's desktop) ---
    // What every video does from now on. Unavailable switches availability off, any
    // other outcome switches it on.
    static void SetOutcome(Outcome outcome);
    static Outcome outcome();
    // Whether a video is in stock (raises the availability callback when that changes).
    static void SetAvailable(bool available);
    static bool available();
    // Length of the next videos in seconds (default 15; negative counts as 0).
    static void SetVideoLength(double seconds);
    static double videoLength();
    // The next answers (reward, close or failure) come this many seconds after the show
    // instead of after the video's length; a negative value goes back to the length.
    static void SetAnswerAfter(double seconds);
    static std::optional<double> answerAfter();
    // Settings back to their defaults: success, available, 15 s, no answer delay.
    static void ResetSettings();

    // "success", "fail", "closed", "unavailable" (the sim's words).
    static bool ParseOutcome(std::string_view text, Outcome& out);
    static const char* ToString(Outcome outcome);

    // --- The video on screen (the desktop's countdown screen reads it) ---
    struct Video {
        bool showing = false;  // between the show and its last callback
        bool playing = false;  // on screen, counting down
        std::string placementName;
        double length = 0;
        double secondsLeft = 0;
    };
    static const Video& video();
    // The player closes the video before its end: closed at once, no reward.
    static void CloseVideo();

    // --- The service's own state ---
    static bool initialized();
    static bool appKeySet();  // whether Init was given a non-empty key (the key itself is never exposed)
    static bool paused();
    static bool trackingNetworkState();
    // Forgets the connection and any video, and drops every callback subscriber (a
    // restart of the process). Settings stay.
    static void Reset();

    // AdService.
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void ShouldTrackNetworkState(bool track) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(const std::string& placementName) override;
    void SetPause(bool paused) override;
    std::optional<AdPlacement> GetPlacementInfo(const std::string& placementName) override;

    // Error codes of show failures.
    static constexpr int kErrorNotInitialized = 1;
    static constexpr int kErrorAlreadyShowing = 2;
    static constexpr int kErrorNoAdsToShow = 3;
    static constexpr int kErrorShowFailed = 4;

private:
    SandboxAds() = default;
};

// The words the sim's ad-outcome command uses.
constexpr std::array<std::string_view, 4> EnumNames(SandboxAds::Outcome) {
    return {"success", "fail", "closed", "unavailable"};
}

}  // namespace platform
