// The social service in the running game: the enter-game event however the service starts,
// the video event of a video played to its end, the pause while the service covers the
// game, and the login and share of the scene buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/SocialEventsController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/SandboxAds.h"
#include "tests/analytics/RecordingAnalytics.h"
#include "tests/store/StoreFixture.h"

namespace isle_test {
namespace {

using Strings = std::vector<std::string>;

// The whole recorded line is compared, so any change of parameter, order or spacing in what is
// sent fails the test.
const char* kEnterGame =
    "event enter_game fb_content_id=open_app_inapp_event fb_description=Enter game events. fb_success=1";
// The two literals join into one string; the space that parts the description from fb_success is
// the last character of the first half.
const char* kVideoWatched =
    "event log_events fb_content_id=video_watched_inapp_event fb_description=Rewarded video watched "
    "fb_success=1";

class SocialTest : public StoreFixture {
protected:
    // Looks the component up in the scene of the running game, so Start() has to come first:
    // without the object there is nothing to call GetComponent on.
    static SocialEventsController* Controller() {
        return engine::GameObject::Find("Analytics/SocialEventsController")
            ->GetComponent<SocialEventsController>();
    }
    RecordingAnalytics analytics_;
};

TEST_F(SocialTest, TheGameReportsItsStartOnceTheServiceIsUp) {
    struct Case {
        const char* name;
        bool initialized, initialisesOnInit;
        Strings calls;
        bool failureLogged;
    };
    // A service that is already up gets no init call. The other two rows ask for init, and
    // activation and the event follow only where the service then comes up.
    const Case cases[] = {
        {"already up", true, true, {"activate", kEnterGame}, false},
        {"starts on init", false, true, {"init", "activate", kEnterGame}, false},
        {"fails to start", false, false, {"init"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the recorder outlive each round's game. Without emptying them the exact
        // comparison of calls would include those of the round before.
        log_.Clear();
        analytics_.social.calls.clear();
        // Both flags must be set before Start(), because the calls under test are made during the
        // start itself.
        analytics_.social.initialized = c.initialized;
        analytics_.social.initialisesOnInit = c.initialisesOnInit;
        Start();
        EXPECT_EQ(analytics_.social.calls, c.calls);
        EXPECT_EQ(log_.Contains("Failed to initialize the social service"), c.failureLogged);
        // Ends this round's game, so that the next Start() goes through the whole start again.
        launcher_.reset();
    }
}

TEST_F(SocialTest, OnlyAVideoPlayedToItsEndIsReported) {
    struct Case {
        platform::SandboxAds::Outcome outcome;
        Strings calls;
    };
    const Case cases[] = {
        {platform::SandboxAds::Outcome::Success, {kVideoWatched}},
        {platform::SandboxAds::Outcome::Closed, {}},
        {platform::SandboxAds::Outcome::Fail, {}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::SandboxAds::ToString(c.outcome));
        platform::SandboxAds::SetOutcome(c.outcome);
        // Drops the calls of the start or of the round before. The empty lists then show that a
        // closed or failed video sends nothing at all.
        analytics_.social.calls.clear();
        Buy("CN0600");
        RunSeconds(16.0f);  // the video plays
        EXPECT_EQ(analytics_.social.calls, c.calls);
    }
}

TEST_F(SocialTest, TheGameStandsStillWhileTheServiceCoversIt) {
    analytics_.social.initialized = false;
    Start();
    // Stops the test here if the service was given no callback, rather than calling an empty one.
    ASSERT_TRUE(analytics_.social.onShown);
    // The argument tells whether the game is visible: false freezes the time scale at 0, true
    // brings it back to 1.
    analytics_.social.onShown(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    analytics_.social.onShown(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SocialTest, LoginAndShareLogWhatTheServiceAnswers) {
    Start();
    SocialEventsController* social = Controller();
    analytics_.social.calls.clear();

    analytics_.social.login = {};
    social->Login();
    EXPECT_TRUE(log_.Contains("User cancelled login"));
    analytics_.social.login.loggedIn = true;
    analytics_.social.login.userId = "u42";
    analytics_.social.login.permissions = {"public_profile", "email"};
    social->Login();
    EXPECT_TRUE(log_.Contains("User ID: u42"));
    EXPECT_TRUE(log_.Contains("Permission: email"));
    // The record was not cleared between the two logins, so this also shows that the cancelled one
    // made the same request.
    EXPECT_EQ(analytics_.social.calls, (Strings{"login public_profile email", "login public_profile email"}));

    social->shareLink = "https://isleopolis.example/play";
    struct Case {
        platform::SocialService::ShareResult result;
        const char* logged;
    };
    // A true first field or a filled second one ends in the error line; otherwise the third field
    // is logged if filled, and the plain success line if not. The log is not cleared between rows,
    // so each expected text has to be new to it.
    const Case cases[] = {
        {{false, "", ""}, "ShareLink success!"},
        {{false, "", "post-7"}, "post-7"},
        {{false, "network down", ""}, "ShareLink Error: network down"},
        {{true, "", ""}, "ShareLink Error: cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        analytics_.social.calls.clear();
        analytics_.social.share = c.result;
        social->Share();
        EXPECT_EQ(analytics_.social.calls, Strings{"share https://isleopolis.example/play||"});
        EXPECT_TRUE(log_.Contains(c.logged));
    }
    // No link set: nothing is sent.
    analytics_.social.calls.clear();
    social->shareLink.clear();
    social->Share();
    EXPECT_TRUE(analytics_.social.calls.empty());
}

}  // namespace
}  // namespace isle_test
