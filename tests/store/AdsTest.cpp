// AdManager and its mediation adapter on the sandbox ad service, driven frame by frame
// with a fake clock that moves with unscaled frame time (the game's time scale is 0
// while a video plays, so only unscaled time may count).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/Subscription.h"
#include "engine/Time.h"
#include "platform/SandboxAds.h"
#include "store/AdManager.h"
#include "store/AdMediationController.h"

using engine::Device;
using platform::SandboxAds;

namespace {

// Length of each simulated frame. As a float it is slightly more than a thirtieth of a second,
// which RunSeconds has to allow for when it counts frames.
constexpr float kDt = 1.0f / 30.0f;

// Builds one game object that carries both the adapter and the manager, and collects each answer
// the manager gives. Clock, Device and SandboxAds are reached through static calls and keep their
// state between tests, so SetUp and TearDown both put them back. watched_ is declared after
// watchedCount_ and is therefore released before the counter its handler writes to.
class AdsTest : public ::testing::Test {
protected:
    // The service is reset before the components are added, because adding them already starts it
    // up. The fake time of 12:00:00 on 1 March 2026 is what the test of stored request times
    // counts back from.
    void SetUp() override {
        engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0), true);
        SandboxAds::Reset();
        SandboxAds::ResetSettings();
        Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Device::SetSleepTimeout(AdManager::kSystemSetting);
        // The alert list is not cleared here, so its present length marks where this test's own
        // alerts begin.
        alertsBefore_ = Device::alerts().size();

        object_ = engine::GameObject::Create("AdManager");
        adapter_ = object_->AddComponent<AdMediationController>();
        manager_ = object_->AddComponent<AdManager>();
        manager_->gameData = &gameData_;
        manager_->adMediationController = adapter_;
        watched_ = AdMediationController::onRewardedVideoWatched.Subscribe([this] { ++watchedCount_; });
        // One frame runs once the fields are wired up, so each test body starts with components
        // that have already been through a tick.
        engine_.Tick(kDt);
    }

    void TearDown() override {
        Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Device::SetSleepTimeout(AdManager::kSystemSetting);
        SandboxAds::Reset();
        SandboxAds::ResetSettings();
        engine::Clock::UseSystem();
    }

    // Answers are appended rather than overwritten, so a request answered twice shows up as an
    // extra element and an unanswered one as an empty list.
    void Request() {
        manager_->ShowRewardedVideo([this](bool result) { answers_.push_back(result); });
    }

    // Adding 0.5 rounds to the nearest frame. Since kDt is a little above 1/30, 20 seconds divide
    // to just under 600, and plain truncation would run 599 frames.
    void RunSeconds(double seconds) {
        int frames = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) engine_.Tick(kDt);
    }

    // Copies the tail of the list that starts at alertsBefore_, so alerts raised by earlier tests
    // do not count.
    std::vector<engine::NativeAlert> NewAlerts() const {
        const auto& all = Device::alerts();
        return {all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end()};
    }

    engine::Engine engine_;
    engine::LogCapture log_;
    GameData gameData_;
    engine::GameObject* object_ = nullptr;
    AdMediationController* adapter_ = nullptr;
    AdManager* manager_ = nullptr;
    std::vector<bool> answers_;
    int watchedCount_ = 0;
    engine::Subscription watched_;
    size_t alertsBefore_ = 0;
};

// A known placement yields its info and an unknown name yields an empty optional. A frame runs
// between Destroy and the last check, so Instance need not be cleared at the moment of the call.
TEST_F(AdsTest, AwakeSetsTheInstanceAndInitialisesTheService) {
    EXPECT_EQ(AdManager::Instance.get(), manager_);
    EXPECT_TRUE(SandboxAds::initialized());
    EXPECT_TRUE(SandboxAds::trackingNetworkState());
    EXPECT_TRUE(log_.AnyContains("SandboxAds: integration valid (ad units: rewardedvideo"));
    ASSERT_TRUE(adapter_->GetPlacementInfo("DefaultRewardedVideo").has_value());
    EXPECT_EQ(adapter_->GetPlacementInfo("DefaultRewardedVideo")->placementName, "DefaultRewardedVideo");
    EXPECT_FALSE(adapter_->GetPlacementInfo("NoSuchPlacement").has_value());

    engine::Destroy(object_);
    engine_.Tick(kDt);
    EXPECT_FALSE(AdManager::Instance);
}

// The outcome is set to Fail so that a true answer can only come from the switch. The empty
// request time and the unset callback show that the manager returns before it stores anything, and
// the 20 seconds at the end would reveal a late second answer.
TEST_F(AdsTest, SkipSwitchAnswersTrueAtOnceWithoutTheServiceOrTheFiveSecondRule) {
    gameData_.data.isAlwaysSkipWatchAds = true;
    SandboxAds::SetOutcome(SandboxAds::Outcome::Fail);  // would fail if the adapter were asked
    for (int i = 0; i < 2; ++i) Request();

    EXPECT_EQ(answers_, (std::vector<bool>{true, true}));
    EXPECT_EQ(log_.Count("Always skip watch ads."), 2);
    EXPECT_FALSE(SandboxAds::video().showing);
    EXPECT_TRUE(manager_->dateTimeForCheckDuration.empty());
    EXPECT_FALSE(manager_->rewardedVideoCallback);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
    RunSeconds(20);
    EXPECT_EQ(answers_.size(), 2u);
}

// serviceSays and expected differ where the answer comes less than five seconds after the request:
// at 3 s the service reports a reward, but the requester hears false. The watched count follows
// the service, so it is still 1 in those cases.
struct OutcomeCase {
    const char* name;
    SandboxAds::Outcome outcome;
    double length;
    double answerAfter;  // negative: the video's length
    bool serviceSays;    // what the adapter reports
    bool expected;       // what the requester hears
    int watched;         // onRewardedVideoWatched raised
};

// All cases run on the same manager one after another, so a callback, time scale or sleep setting
// left over from one case would upset the next.
TEST_F(AdsTest, EveryOutcomeAnswersExactlyOnce) {
    const OutcomeCase cases[] = {
        {"full video", SandboxAds::Outcome::Success, 15, -1, true, true, 1},
        {"reward after 6 s", SandboxAds::Outcome::Success, 6, -1, true, true, 1},
        {"reward after 3 s", SandboxAds::Outcome::Success, 3, -1, true, false, 1},
        {"answer after 3 s", SandboxAds::Outcome::Success, 15, 3, true, false, 1},
        {"closed before the reward", SandboxAds::Outcome::Closed, 15, -1, false, false, 0},
        {"show failed", SandboxAds::Outcome::Fail, 15, -1, false, false, 0},
        {"show failed after 8 s", SandboxAds::Outcome::Fail, 15, 8, false, false, 0},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        answers_.clear();
        watchedCount_ = 0;
        log_.Clear();
        SandboxAds::SetOutcome(c.outcome);
        SandboxAds::SetVideoLength(c.length);
        SandboxAds::SetAnswerAfter(c.answerAfter);

        Request();
        // Works out when the answer is due: an explicit answerAfter wins, a Fail without one
        // answers at 0, and the rest answer when the video ends. "show failed after 8 s" gives 8,
        // while plain "show failed" gives 0.
        double answerAt = c.answerAfter >= 0                       ? c.answerAfter
                          : c.outcome == SandboxAds::Outcome::Fail ? 0
                                                                   : c.length;
        // The look at the running video is taken one second in, so it is skipped when the answer
        // is due by then.
        if (answerAt > 1) {
            RunSeconds(1);
            EXPECT_TRUE(answers_.empty());
            EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still while the video is up";
            EXPECT_EQ(Device::sleepTimeout(), AdManager::kNeverSleep);
        }

        // Runs past the end of the video, not just past the answer. In "answer after 3 s" that
        // makes 17 seconds in all for a video of 15, so it is gone before the next case asks.
        RunSeconds(c.length + 1);
        EXPECT_EQ(answers_, std::vector<bool>{c.expected});
        EXPECT_EQ(watchedCount_, c.watched);
        EXPECT_TRUE(log_.Contains(std::string("OnRewardedVideoCallback >> isSuccess: ") +
                                  (c.serviceSays ? "True" : "False")));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
        EXPECT_FALSE(manager_->rewardedVideoCallback);
        EXPECT_FALSE(SandboxAds::video().showing);
    }
    // A failed or closed video is no reason for an alert; the tests below get one only when the
    // network is gone.
    EXPECT_TRUE(NewAlerts().empty());
}

// The answer is checked before any frame has run, so it must come from within the request itself.
// The two seconds afterwards make sure it is not repeated.
TEST_F(AdsTest, UnavailableVideoAnswersFalseAtOnceAndRestoresTime) {
    SandboxAds::SetOutcome(SandboxAds::Outcome::Unavailable);
    Request();
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
    EXPECT_TRUE(log_.Contains("OnRewardedVideoCallback >> isSuccess: False"));
    RunSeconds(2);
    EXPECT_EQ(answers_.size(), 1u);
}

// After 8 of 15 seconds about 7 are left; the tolerance of 0.1 allows for three frames. CloseVideo
// must answer within the call, and the 10 further seconds outlast the remainder, so a reward from
// the closed video would be noticed.
TEST_F(AdsTest, PlayerClosingTheVideoEarlyGetsFalse) {
    Request();
    RunSeconds(8);
    ASSERT_TRUE(SandboxAds::video().playing);
    EXPECT_NEAR(SandboxAds::video().secondsLeft, 7.0, 0.1);
    SandboxAds::CloseVideo();
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(watchedCount_, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunSeconds(10);
    EXPECT_EQ(answers_.size(), 1u);
}

// The two runs of 8 seconds outlast the 15 second video, and its reward comes well past the five
// second limit. The false answer can therefore only come from the manager's own network check,
// which overrules the True already logged from the service.
TEST_F(AdsTest, LosingTheNetworkDuringTheVideoTurnsTheRewardIntoFalseWithAnAlert) {
    Request();
    RunSeconds(8);
    Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    RunSeconds(8);

    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_TRUE(log_.Contains("OnRewardedVideoCallback >> isSuccess: True"));
    EXPECT_TRUE(log_.Contains("OnRewardedVideoCallback >> No Internet >> isSuccess: False"));
    auto alerts = NewAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Error");
    EXPECT_EQ(alerts[0].message, "No Internet Connection");
    EXPECT_EQ(alerts[0].button, "Okay");
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, OfflineRequestFindsNoVideoAndShowsTheAlert) {
    Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    RunSeconds(0.1);  // the service notices the network state
    Request();
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(NewAlerts().size(), 1u);
}

// Covers text that is no date and text shaped like one whose month, day and hour are out of range.
// Sleep is switched to kNeverSleep first, so finding kSystemSetting afterwards proves that the
// callback restores it even when it gives up on the answer.
TEST_F(AdsTest, MissingOrUnreadableRequestTimeLeavesTheRequesterUnanswered) {
    for (const char* stored : {"", "not a date", "13/45/2026 99:00:00"}) {
        SCOPED_TRACE(stored);
        log_.Clear();
        bool called = false;
        manager_->rewardedVideoCallback = [&called](bool) { called = true; };
        manager_->dateTimeForCheckDuration = stored;
        Device::SetSleepTimeout(AdManager::kNeverSleep);

        manager_->OnRewardedVideoCallback(true);
        EXPECT_FALSE(called);
        EXPECT_TRUE(manager_->rewardedVideoCallback) << "the callback stays stored";
        EXPECT_TRUE(log_.Contains("Error >> Not had dateTimeForCheckDuration."));
        EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
    }
}

// The fake clock stands at about 12:00:00, so 11_59_00 lies 60 seconds back and passes, while
// 11_59_58 lies 2 seconds back and turns the service's true into false. The callback is set again
// for the second round because an answer clears it.
TEST_F(AdsTest, StoredRequestTimeIsReadBackWithColonsAndSlashesPutBack) {
    // Texts written with '_' for ':' and '-' for '/' still read as the request time.
    std::vector<bool> got;
    manager_->rewardedVideoCallback = [&got](bool r) { got.push_back(r); };
    manager_->dateTimeForCheckDuration = "03-01-2026 11_59_00";
    manager_->OnRewardedVideoCallback(true);
    EXPECT_EQ(got, std::vector<bool>{true});

    manager_->rewardedVideoCallback = [&got](bool r) { got.push_back(r); };
    manager_->dateTimeForCheckDuration = "03-01-2026 11_59_58";  // 2 s before now
    manager_->OnRewardedVideoCallback(true);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

// The refusal of the second request answers the second requester, whose callback has taken the
// place of the first. When the first video ends at 10 seconds nobody is left to tell, yet time
// scale and sleep setting must still end up restored.
TEST_F(AdsTest, NewRequestReplacesAnUnansweredOne) {
    SandboxAds::SetVideoLength(10);
    std::vector<bool> first, second;
    manager_->ShowRewardedVideo([&first](bool r) { first.push_back(r); });
    RunSeconds(2);
    // The first video is still on screen, so the service refuses the second one.
    manager_->ShowRewardedVideo([&second](bool r) { second.push_back(r); });
    RunSeconds(12);
    EXPECT_TRUE(first.empty()) << "a replaced callback never hears back";
    EXPECT_EQ(second, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
}

TEST_F(AdsTest, RequesterMayAskAgainFromInsideItsAnswer) {
    SandboxAds::SetVideoLength(6);
    std::vector<bool> got;
    // The function captures itself by reference so that it can pass itself on as the next
    // callback. The size check stops the chain after two answers.
    std::function<void(bool)> again = [&](bool r) {
        got.push_back(r);
        if (got.size() == 1) manager_->ShowRewardedVideo(again);
    };
    gameData_.data.isAlwaysSkipWatchAds = true;
    manager_->ShowRewardedVideo(again);
    ASSERT_EQ(got.size(), 2u);  // both skipped
    got.clear();

    // Through the service: the second request starts while the first video closes;
    // the service turns it down (a video is still showing) and it still hears back.
    gameData_.data.isAlwaysSkipWatchAds = false;
    manager_->ShowRewardedVideo(again);
    RunSeconds(8);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
}

// With 2 of 10 seconds played, 20 seconds of frames under pause must leave 8 on the video. After
// resuming, 8.5 seconds are enough to finish it and earn the reward.
TEST_F(AdsTest, ApplicationPauseHoldsTheVideo) {
    SandboxAds::SetVideoLength(10);
    Request();
    RunSeconds(2);
    engine_.SendApplicationPause(true);
    EXPECT_TRUE(SandboxAds::paused());
    RunSeconds(20);
    EXPECT_TRUE(answers_.empty());
    EXPECT_NEAR(SandboxAds::video().secondsLeft, 8.0, 0.1);
    engine_.SendApplicationPause(false);
    EXPECT_FALSE(SandboxAds::paused());
    RunSeconds(8.5);
    EXPECT_EQ(answers_, std::vector<bool>{true});
}

// Even without an adapter the requester hears back before any frame runs, and the sleep setting
// does not stay at kNeverSleep.
TEST_F(AdsTest, MissingAdapterAnswersFalse) {
    manager_->adMediationController = nullptr;
    Request();
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_TRUE(log_.Contains("adMediationController is null."));
    EXPECT_EQ(Device::sleepTimeout(), AdManager::kSystemSetting);
}

// The variable exists only while the component is added, so the adapter has to read the key at
// that point. It is removed straight afterwards to keep it from later tests. The log may say that
// a key is set but must not contain its text.
TEST_F(AdsTest, AppKeyComesFromTheEnvironmentAndIsNeverLogged) {
    const std::string key = "k3y-from-the-environment";
    ::setenv(platform::kAdsAppKeyVariable, key.c_str(), 1);
    auto* other = engine::GameObject::Create("Other")->AddComponent<AdMediationController>();
    ::unsetenv(platform::kAdsAppKeyVariable);

    EXPECT_EQ(other->appKey, key);
    EXPECT_TRUE(SandboxAds::appKeySet());
    EXPECT_TRUE(log_.AnyContains("application key set"));
    EXPECT_FALSE(log_.AnyContains(key));
}

// The fixture itself listens to an adapter event, so watched_ is released before the registry is
// read or it could be taken for a leftover. rfind with position 0 is a prefix test; leftovers with
// other prefixes are ignored.
TEST_F(AdsTest, DestroyedAdapterLeavesNoServiceSubscriber) {
    engine::Destroy(object_);
    engine_.Tick(kDt);
    watched_.Reset();
    for (const std::string& name : engine::ProcessRegistry::Leftovers()) {
        EXPECT_EQ(name.rfind("SandboxAds", 0), std::string::npos) << name;
        EXPECT_EQ(name.rfind("AdMediationController", 0), std::string::npos) << name;
    }
}

}  // namespace
