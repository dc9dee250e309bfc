/*
 * Acts out a rewarded-video service inside the process: routines on the engine's frame loop raise
 * the callbacks a show leads to, in order and spread over frames. Settings, connection and current
 * video share one State behind S(). An accepted show takes a new videoToken and hands it to
 * PlayVideo or FailVideo, which compare it after a wait and stop once CloseVideo, Reset or a later
 * show has moved it on. Changes of settings, ad units or network tracking go through
 * ReportAvailability, which calls subscribers only when the result differs from the last report.
 * Init has to come before a show, or the show fails.
 */
#include "platform/SandboxAds.h"

#include <algorithm>
#include <cstdint>

#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/ProcessRegistry.h"
#include "engine/Record.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace platform {
namespace {

// Frame times are floats; without a little slack a 15 s video at 30 frames per second
// could run one frame long.
constexpr double kSlack = 1e-6;

// The service's own placement configuration.
const AdPlacement kDefaultPlacement{"DefaultRewardedVideo", "Reward", 1};

struct State {
    // Settings.
    SandboxAds::Outcome outcome = SandboxAds::Outcome::Success;
    bool available = true;
    double videoLength = 15;
    // Empty means no override. Zero is a real value here: the answer comes as soon as the routine
    // can give it.
    std::optional<double> answerAfter;

    // Connection.
    bool initialized = false;
    bool appKeySet = false;
    std::vector<std::string> adUnits;
    bool paused = false;
    bool tracking = false;
    // Moved on by each ShouldTrackNetworkState call and by Reset, so that an older TrackNetwork
    // routine ends itself.
    uint64_t trackToken = 0;
    // The last value given to subscribers, not the current one; ReportAvailability compares
    // against it.
    bool reportedAvailability = false;

    // The video being shown; each show gets a new token so a routine of an earlier
    // video never touches a later one.
    SandboxAds::Video video;
    // Copied from outcome at the show, so a SetOutcome during the video affects only later ones.
    SandboxAds::Outcome videoOutcome = SandboxAds::Outcome::Success;
    uint64_t videoToken = 0;
};

State& S() {
    static State s;
    return s;
}

AdService* installed = nullptr;

bool HasRewardedUnit() {
    const auto& units = S().adUnits;
    return std::find(units.begin(), units.end(), kRewardedVideoAdUnit) != units.end();
}

// A video already on screen does not make this false; ShowRewardedVideo checks for that
// separately. Reachability counts only while tracking is on, so an offline device still has videos
// otherwise.
bool EffectiveAvailability() {
    const State& s = S();
    if (!s.initialized || !HasRewardedUnit() || !s.available) return false;
    if (s.tracking && engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        return false;
    }
    return true;
}

void ReportAvailability() {
    bool now = EffectiveAvailability();
    State& s = S();
    if (now == s.reportedAvailability) return;
    // Stored before the callback, so a handler that changes a setting compares against the value
    // just reported. Two SetAvailable(false) calls in a row therefore raise one callback at most.
    s.reportedAvailability = now;
    SandboxAds::Instance().onRewardedVideoAvailabilityChanged.Invoke(now);
}

void Start(engine::Routine routine) {
    engine::Engine::Current().routines().Start(nullptr, engine::kNoSlot, std::move(routine));
}

void RaiseShowFailed(int code, std::string description) {
    SandboxAds::Instance().onRewardedVideoAdShowFailed.Invoke(AdError{code, std::move(description)});
}

// The description is taken by value because the routine outlives the call that started it. No
// token is needed, as a refused show never touches the current video.
engine::Routine FailNextFrame(int code, std::string description) {
    co_await engine::NextFrame{};
    RaiseShowFailed(code, description);
}

engine::Routine FailVideo(uint64_t token, double delay) {
    if (delay > 0) {
        co_await engine::RealSeconds{delay};
    } else {
        // Without a delay the failure still waits one frame, so the callback never runs inside
        // ShowRewardedVideo itself.
        co_await engine::NextFrame{};
    }
    State& s = S();
    if (s.videoToken != token) co_return;
    // Cleared before the callback, so that its handler may show another video at once.
    s.video = {};
    RaiseShowFailed(SandboxAds::kErrorShowFailed, "The video failed to show");
}

// Runs one video from opened to closed. A handler may call CloseVideo or Reset, which move the
// token on, so the token is compared again after the callbacks that come before the end; without
// that, a video closed early could still pay a reward or close twice.
engine::Routine PlayVideo(uint64_t token) {
    State& s = S();
    SandboxAds& ads = SandboxAds::Instance();
    co_await engine::NextFrame{};
    if (s.videoToken != token) co_return;
    ads.onRewardedVideoAdOpened.Invoke();
    if (s.videoToken != token) co_return;
    ads.onRewardedVideoAdStarted.Invoke();
    // Counted in unscaled frame time: the game's time scale is 0 while the video plays.
    for (;;) {
        if (s.videoToken != token) co_return;
        if (!s.paused) {
            // The first step is taken in the frame that raised opened and started. A video of 1 s
            // with frames of 0.25 s goes 0.75, 0.5, 0.25, 0 and so ends three frames after it
            // opened. A length of 0 ends in the opening frame, even while paused.
            s.video.secondsLeft = std::max(0.0, s.video.secondsLeft - engine::Time::unscaledDeltaTime());
        }
        if (s.video.secondsLeft <= kSlack) break;
        co_await engine::NextFrame{};
    }
    s.video.secondsLeft = 0;
    // From here CloseVideo does nothing, so a reward handler cannot cause a second closed
    // callback. The video still counts as showing, so a show from that handler is refused with
    // kErrorAlreadyShowing.
    s.video.playing = false;
    if (s.videoOutcome == SandboxAds::Outcome::Success) {
        // An unknown placement name is still rewarded, with the default placement.
        AdPlacement placement = ads.GetPlacementInfo(s.video.placementName).value_or(kDefaultPlacement);
        ads.onRewardedVideoAdRewarded.Invoke(placement);
        if (s.videoToken != token) co_return;
        ads.onRewardedVideoAdEnded.Invoke();
        if (s.videoToken != token) co_return;
    }
    // Cleared before the last callback, so its handler may show the next video.
    s.video = {};
    ++s.videoToken;
    ads.onRewardedVideoAdClosed.Invoke();
}

// Polls once a frame for as long as its token is current. Switching tracking on, off and on again
// gives tokens 1, 2 and 3: the routine holding 1 ends at its next frame and only the one holding 3
// goes on.
engine::Routine TrackNetwork(uint64_t token) {
    for (;;) {
        co_await engine::NextFrame{};
        if (!S().tracking || S().trackToken != token) co_return;
        ReportAvailability();
    }
}

size_t SubscriberCount() {
    SandboxAds& a = SandboxAds::Instance();
    return a.onRewardedVideoAdOpened.Count() + a.onRewardedVideoAdClosed.Count() +
           a.onRewardedVideoAvailabilityChanged.Count() + a.onRewardedVideoAdStarted.Count() +
           a.onRewardedVideoAdEnded.Count() + a.onRewardedVideoAdRewarded.Count() +
           a.onRewardedVideoAdShowFailed.Count();
}

}  // namespace

AdService& AdService::Current() {
    return installed ? *installed : SandboxAds::Instance();
}

void AdService::Install(AdService* service) {
    installed = service;
}

SandboxAds& SandboxAds::Instance() {
    // Never destroyed: static events of other classes may still be unsubscribing at exit.
    static SandboxAds* instance = [] {
        auto* ads = new SandboxAds();
        engine::ProcessRegistry::Register(
            "SandboxAds", [] { SandboxAds::Reset(); }, SubscriberCount);
        return ads;
    }();
    return *instance;
}

void SandboxAds::SetOutcome(Outcome outcome) {
    State& s = S();
    s.outcome = outcome;
    // Kept in step with the outcome, so choosing Fail or Closed also puts a video back in stock.
    s.available = outcome != Outcome::Unavailable;
    ReportAvailability();
}

SandboxAds::Outcome SandboxAds::outcome() {
    return S().outcome;
}

void SandboxAds::SetAvailable(bool available) {
    State& s = S();
    s.available = available;
    // Stock and an Unavailable outcome would contradict each other, so the outcome falls back to
    // Success. Other outcomes survive being switched off and on.
    if (available && s.outcome == Outcome::Unavailable) s.outcome = Outcome::Success;
    ReportAvailability();
}

bool SandboxAds::available() {
    return S().available;
}

void SandboxAds::SetVideoLength(double seconds) {
    S().videoLength = std::max(0.0, seconds);
}

double SandboxAds::videoLength() {
    return S().videoLength;
}

void SandboxAds::SetAnswerAfter(double seconds) {
    if (seconds < 0) {
        S().answerAfter.reset();
    } else {
        S().answerAfter = seconds;
    }
}

std::optional<double> SandboxAds::answerAfter() {
    return S().answerAfter;
}

void SandboxAds::ResetSettings() {
    State& s = S();
    s.outcome = Outcome::Success;
    s.available = true;
    s.videoLength = 15;
    s.answerAfter.reset();
    ReportAvailability();
}

// Leaves out untouched when the text is no known word.
bool SandboxAds::ParseOutcome(std::string_view text, Outcome& out) {
    const std::optional<Outcome> o = engine::EnumFromName<Outcome>(text);
    if (!o) return false;
    out = *o;
    return true;
}

const char* SandboxAds::ToString(Outcome outcome) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(outcome);
    return name.empty() ? "success" : name.data();
}

const SandboxAds::Video& SandboxAds::video() {
    return S().video;
}

void SandboxAds::CloseVideo() {
    State& s = S();
    // A show waiting to fail is not playing, so it cannot be closed and still gives its failure.
    if (!s.video.playing) return;
    s.video = {};
    // Makes the waiting PlayVideo routine stop at its next check. Done before the callback, whose
    // handler may start a new video with a token of its own.
    ++s.videoToken;
    Instance().onRewardedVideoAdClosed.Invoke();
}

bool SandboxAds::initialized() {
    return S().initialized;
}

bool SandboxAds::appKeySet() {
    return S().appKeySet;
}

bool SandboxAds::paused() {
    return S().paused;
}

bool SandboxAds::trackingNetworkState() {
    return S().tracking;
}

// The tokens are moved on rather than set back to 0, since a routine still waiting could otherwise
// match a number given out again.
void SandboxAds::Reset() {
    State& s = S();
    s.initialized = false;
    s.appKeySet = false;
    s.adUnits.clear();
    s.paused = false;
    s.tracking = false;
    ++s.trackToken;
    s.reportedAvailability = false;
    s.video = {};
    ++s.videoToken;
    SandboxAds& a = Instance();
    a.onRewardedVideoAdOpened.Reset();
    a.onRewardedVideoAdClosed.Reset();
    a.onRewardedVideoAvailabilityChanged.Reset();
    a.onRewardedVideoAdStarted.Reset();
    a.onRewardedVideoAdEnded.Reset();
    a.onRewardedVideoAdRewarded.Reset();
    a.onRewardedVideoAdShowFailed.Reset();
}

void SandboxAds::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    State& s = S();
    s.initialized = true;
    // Only whether there is a key is kept; an empty one does not stop initialisation.
    s.appKeySet = !appKey.empty();
    s.adUnits = adUnits;
    ReportAvailability();
}

// Writes its finding to the log only. Units "a" and "b" are listed as "a, b".
void SandboxAds::ValidateIntegration() {
    const State& s = S();
    if (!s.initialized) {
        engine::Debug::Log("SandboxAds: integration not valid: Init has not been called");
        return;
    }
    std::string units;
    for (const std::string& unit : s.adUnits) units += (units.empty() ? "" : ", ") + unit;
    engine::Debug::Log("SandboxAds: integration valid (ad units: " + (units.empty() ? "none" : units) +
                       "; application key " + (s.appKeySet ? "set" : "empty") + ")");
}

void SandboxAds::ShouldTrackNetworkState(bool track) {
    State& s = S();
    s.tracking = track;
    ++s.trackToken;
    // Without an engine no routine polls, but EffectiveAvailability still takes the network into
    // account whenever it is asked.
    if (track && engine::Engine::HasCurrent()) Start(TrackNetwork(s.trackToken));
    ReportAvailability();
}

bool SandboxAds::IsRewardedVideoAvailable() {
    return EffectiveAvailability();
}

// The checks run from the most basic to the most specific, because an uninitialised service also
// has no video available and would otherwise report the wrong code. With an engine running,
// refusals arrive on the next frame.
void SandboxAds::ShowRewardedVideo(const std::string& placementName) {
    State& s = S();
    if (!engine::Engine::HasCurrent()) {
        // Nothing can play without a frame loop; answer at once rather than never.
        RaiseShowFailed(kErrorShowFailed, "No engine is running");
        return;
    }
    if (!s.initialized) {
        Start(FailNextFrame(kErrorNotInitialized, "The service has not been initialised"));
        return;
    }
    if (s.video.showing) {
        Start(FailNextFrame(kErrorAlreadyShowing, "A video is already showing"));
        return;
    }
    if (!EffectiveAvailability() || s.outcome == Outcome::Unavailable) {
        Start(FailNextFrame(kErrorNoAdsToShow, "No ads to show"));
        return;
    }
    // Taken only once the show is accepted, so a refused show leaves the running video's token
    // alone.
    uint64_t token = ++s.videoToken;
    s.videoOutcome = s.outcome;
    s.video.showing = true;
    s.video.placementName = placementName;
    if (s.outcome == Outcome::Fail) {
        s.video.playing = false;
        Start(FailVideo(token, s.answerAfter.value_or(0)));
        return;
    }
    s.video.playing = true;
    // Fixed at the show: with a video length of 15 and an answer after 2, this video lasts 2 s,
    // and later changes of either setting do not reach it.
    s.video.length = s.answerAfter.value_or(s.videoLength);
    s.video.secondsLeft = s.video.length;
    Start(PlayVideo(token));
}

void SandboxAds::SetPause(bool paused) {
    S().paused = paused;
}

std::optional<AdPlacement> SandboxAds::GetPlacementInfo(const std::string& placementName) {
    if (!S().initialized || placementName != kDefaultPlacement.placementName) return std::nullopt;
    return kDefaultPlacement;
}

}  // namespace platform
