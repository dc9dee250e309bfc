// The sandbox ad service on its own: the callbacks of each outcome in order, its show
// failures, availability with the network and the settings words of the sim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/ProcessRegistry.h"
#include "engine/Subscription.h"
#include "engine/Time.h"
#include "platform/SandboxAds.h"

using platform::SandboxAds;

namespace {

// Length of one simulated frame, in seconds.
constexpr float kDt = 1.0f / 30.0f;

// Records the service's callbacks as words in calls_, so that a test can compare both what was
// reported and in which order. Time passes only when a test ticks engine_, so waits of many
// seconds cost no real time.
class SandboxAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is shared by the whole process, so its state and its settings are both
        // cleared. They are separate calls because settings outlive a restart, as the last test
        // checks.
        SandboxAds::Reset();
        SandboxAds::ResetSettings();
        // Also process-wide, and changed by the availability test, so it is set here and put back
        // in TearDown.
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SandboxAds& ads = SandboxAds::Instance();
        subs_.push_back(ads.onRewardedVideoAdOpened.Subscribe([this] { calls_.push_back("opened"); }));
        subs_.push_back(ads.onRewardedVideoAdStarted.Subscribe([this] { calls_.push_back("started"); }));
        subs_.push_back(ads.onRewardedVideoAdEnded.Subscribe([this] { calls_.push_back("ended"); }));
        subs_.push_back(ads.onRewardedVideoAdClosed.Subscribe([this] { calls_.push_back("closed"); }));
        subs_.push_back(ads.onRewardedVideoAdRewarded.Subscribe(
            [this](const platform::AdPlacement& p) { calls_.push_back("rewarded " + p.placementName); }));
        subs_.push_back(ads.onRewardedVideoAdShowFailed.Subscribe(
            [this](const platform::AdError& e) { calls_.push_back("failed " + std::to_string(e.code)); }));
        subs_.push_back(ads.onRewardedVideoAvailabilityChanged.Subscribe(
            [this](bool on) { calls_.push_back(on ? "available" : "unavailable"); }));
    }

    void TearDown() override {
        // The listeners write into this fixture, so their subscriptions go before the service is
        // reset.
        subs_.clear();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SandboxAds::Reset();
        SandboxAds::ResetSettings();
    }

    // Not part of SetUp, because some tests look at the service before it is initialized. The
    // record is emptied so that a test starts from nothing, whatever Init itself reported.
    void Init() {
        SandboxAds::Instance().Init("", {platform::kRewardedVideoAdUnit});
        calls_.clear();
    }
    void Show() { SandboxAds::Instance().ShowRewardedVideo("DefaultRewardedVideo"); }
    void RunSeconds(double seconds) {
        // Rounds to the nearest frame. The float step is slightly more than 1/30, so 2 seconds
        // divides to just under 60, and plain truncation would run 59 frames.
        int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) engine_.Tick(kDt);
    }
    using Calls = std::vector<std::string>;

    engine::Engine engine_;
    std::vector<engine::Subscription> subs_;
    Calls calls_;
};

TEST_F(SandboxAdsTest, SuccessPlaysForItsLengthInUnscaledTimeThenRewards) {
    Init();
    SandboxAds::SetVideoLength(4);
    // At scale 0 scaled time stands still, so the video can reach its end only if it counts
    // unscaled time.
    engine::Time::SetTimeScale(0);  // as the game does while a video plays
    Show();
    EXPECT_TRUE(calls_.empty()) << "a real service answers asynchronously";
    RunSeconds(2);
    EXPECT_EQ(calls_, (Calls{"opened", "started"}));
    EXPECT_TRUE(SandboxAds::video().playing);
    // The tolerance is one and a half frames, room for the frame in which the video starts.
    EXPECT_NEAR(SandboxAds::video().secondsLeft, 2.0, 0.05);
    EXPECT_EQ(SandboxAds::video().length, 4.0);

    RunSeconds(2);
    // The reward comes before the end and the close, so a listener that acts on the close already
    // knows whether it was earned.
    EXPECT_EQ(calls_, (Calls{"opened", "started", "rewarded DefaultRewardedVideo", "ended", "closed"}));
    EXPECT_FALSE(SandboxAds::video().showing);
}

TEST_F(SandboxAdsTest, ClosedOutcomeAndCloseButtonGiveNoReward) {
    Init();
    SandboxAds::SetOutcome(SandboxAds::Outcome::Closed);
    SandboxAds::SetVideoLength(3);
    Show();
    // Runs past the 3-second length, so a reward or an "ended" at the end of the video would have
    // shown up.
    RunSeconds(3.5);
    EXPECT_EQ(calls_, (Calls{"opened", "started", "closed"}));

    calls_.clear();
    // With Success set, a video left alone would reward, so the missing reward below is due to
    // CloseVideo. The length is still 3: the video is closed after 1 second, and the 5 seconds
    // that follow would reveal a late reward.
    SandboxAds::SetOutcome(SandboxAds::Outcome::Success);
    Show();
    RunSeconds(1);
    SandboxAds::CloseVideo();
    RunSeconds(5);
    EXPECT_EQ(calls_, (Calls{"opened", "started", "closed"}));
    SandboxAds::CloseVideo();  // nothing on screen: nothing happens
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(SandboxAdsTest, ShowFailuresArriveOnTheNextFrameWithTheirReason) {
    // Shown without Init on purpose, to get the first of the four errors.
    Show();
    engine_.Tick(kDt);
    EXPECT_EQ(calls_, Calls{"failed " + std::to_string(SandboxAds::kErrorNotInitialized)});

    Init();
    SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);
    // Delays the answer to a show by 2 seconds. In between, the request counts as showing but not
    // yet as playing, which the checks after 1 second pin down.
    SandboxAds::SetAnswerAfter(2);
    Show();
    RunSeconds(1);
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(SandboxAds::video().showing);
    EXPECT_FALSE(SandboxAds::video().playing);
    // This second request is refused without waiting for the first one's delay, so its error is
    // recorded first. The first fails later, within the 2.5 seconds run in total.
    Show();  // while the first is still showing
    RunSeconds(1.5);
    EXPECT_EQ(calls_, (Calls{"failed " + std::to_string(SandboxAds::kErrorAlreadyShowing),
                             "failed " + std::to_string(SandboxAds::kErrorShowFailed)}));

    calls_.clear();
    SandboxAds::SetOutcome(SandboxAds::Outcome::Unavailable);
    Show();
    // The 2-second answer delay is still set, yet one frame is enough here: having no ad is not
    // subject to it.
    engine_.Tick(kDt);
    EXPECT_EQ(calls_, (Calls{"unavailable", "failed " + std::to_string(SandboxAds::kErrorNoAdsToShow)}));
}

TEST_F(SandboxAdsTest, AvailabilityFollowsStockAdUnitAndTrackedNetwork) {
    SandboxAds& ads = SandboxAds::Instance();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "nothing before Init";
    // Initialized, but for another kind of ad. The next Init adds the rewarded-video unit without
    // a reset in between.
    ads.Init("", {"interstitial"});
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "no rewarded-video unit";
    ads.Init("", {platform::kRewardedVideoAdUnit});
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());

    calls_.clear();
    SandboxAds::SetAvailable(false);
    // Repeats the value already set and must raise no event, since listeners are told of changes
    // only.
    SandboxAds::SetAvailable(false);
    SandboxAds::SetAvailable(true);
    EXPECT_EQ(calls_, (Calls{"unavailable", "available"}));

    calls_.clear();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "the network counts only while tracked";
    // Turning tracking on takes the present network state into account at once, with no frame in
    // between.
    ads.ShouldTrackNetworkState(true);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The network is back by the time of this tick, so "unavailable" must have been reported
    // before it, and the tick brings "available". Carrier data serves as well as the local
    // network.
    engine_.Tick(kDt);
    EXPECT_EQ(calls_, (Calls{"unavailable", "available"}));
}

TEST_F(SandboxAdsTest, SettingsWordsAndReset) {
    for (const char* word : {"success", "fail", "closed", "unavailable"}) {
        // Each word must survive the way to an outcome and back unchanged.
        SandboxAds::Outcome o{};
        ASSERT_TRUE(SandboxAds::ParseOutcome(word, o)) << word;
        EXPECT_STREQ(SandboxAds::ToString(o), word);
    }
    // Words are case-sensitive, and a refused one leaves the output alone. Starting from Fail
    // makes that visible, as an accepted "Success" would have replaced it.
    SandboxAds::Outcome o = SandboxAds::Outcome::Fail;
    EXPECT_FALSE(SandboxAds::ParseOutcome("Success", o));
    EXPECT_EQ(o, SandboxAds::Outcome::Fail);

    SandboxAds::SetOutcome(SandboxAds::Outcome::Unavailable);
    EXPECT_FALSE(SandboxAds::available());
    // Being out of ads is itself an outcome, so making ads available again has to replace it, and
    // Success takes its place.
    SandboxAds::SetAvailable(true);
    EXPECT_EQ(SandboxAds::outcome(), SandboxAds::Outcome::Success);
    // A negative length is raised to 0.
    SandboxAds::SetVideoLength(-3);
    EXPECT_EQ(SandboxAds::videoLength(), 0.0);

    Init();
    SandboxAds::SetVideoLength(30);
    Show();
    // Comes while the show is still unanswered, so both the pending video and the listeners have
    // to go.
    engine::ProcessRegistry::ResetAll();  // a restart
    EXPECT_FALSE(SandboxAds::initialized());
    EXPECT_FALSE(SandboxAds::video().showing);
    EXPECT_EQ(SandboxAds::videoLength(), 30.0) << "settings survive a restart";
    EXPECT_EQ(SandboxAds::Instance().onRewardedVideoAdClosed.Count(), 0u);

    // Listeners of the restarted game hear nothing from the video of the old one.
    subs_.clear();
    subs_.push_back(
        SandboxAds::Instance().onRewardedVideoAdOpened.Subscribe([this] { calls_.push_back("opened"); }));
    subs_.push_back(
        SandboxAds::Instance().onRewardedVideoAdClosed.Subscribe([this] { calls_.push_back("closed"); }));
    // One second more than the video's length, so a video that outlived the restart would have
    // opened and closed by now. calls_ was last emptied in Init, so this also shows that the
    // restart itself reported nothing to the old listeners.
    RunSeconds(31);
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
