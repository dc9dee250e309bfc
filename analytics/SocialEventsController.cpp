/*
 * Connects the game to the social service for app events, login and link sharing. Awake subscribes
 * to watched videos, then activates the app at once if the service is already initialized, or
 * calls Init and leaves that step to InitCallback. On both paths the enter-game event follows
 * ActivateApp. Events go through LogEvent, while Login and Share report their outcome to the debug
 * log.
 */
#include "analytics/SocialEventsController.h"

#include <map>

#include "analytics/AnalyticsSettings.h"
#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "platform/SocialService.h"
#include "store/AdMediationController.h"

namespace {
// Asked for at each use and not kept, so calls go to whichever service is current.
platform::SocialService& Service() {
    return platform::SocialService::Current();
}
}  // namespace

SocialEventsController::SocialEventsController() : shareLink(AnalyticsSettings::ShareLink()) {}

void SocialEventsController::Awake() {
    videoWatched_ =
        AdMediationController::onRewardedVideoWatched.Subscribe([this] { LogVideoWatchedEvent(); });
    // Init is skipped on this path, so the work InitCallback would do is done here.
    if (Service().IsInitialized()) {
        Service().ActivateApp();
        LogEnterGameEvent();
        return;
    }
    // The service may answer after this object has gone.
    engine::Ref<SocialEventsController> self(this);
    // Only the first callback needs the guarded reference; OnHideUnity is static and touches no
    // member.
    Service().Init(
        [self] {
            if (SocialEventsController* controller = self.get()) controller->InitCallback();
        },
        &SocialEventsController::OnHideUnity);
}

void SocialEventsController::OnDestroy() {
    videoWatched_.Reset();
}

void SocialEventsController::InitCallback() {
    // An answer alone does not mean success, so the state is checked before anything is logged.
    if (Service().IsInitialized()) {
        Service().ActivateApp();
        LogEnterGameEvent();
    } else {
        engine::Debug::Log("Failed to initialize the social service");
    }
}

void SocialEventsController::OnHideUnity(bool isGameShown) {
    // The game stands still while the service covers it.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

// Sends one event with three text parameters; isSuccess travels as "1" or "0". The event name
// comes from SocialEventName, so a watched video goes out as log_events and a game start as
// enter_game.
void SocialEventsController::LogEvent(SocialEventName::EventName eventName, const std::string& ContentID,
                                      const std::string& Description, bool isSuccess) {
    const std::map<std::string, std::string> parameters = {
        {"fb_content_id", ContentID}, {"fb_description", Description}, {"fb_success", isSuccess ? "1" : "0"}};
    Service().LogAppEvent(SocialEventName::NameOf(eventName), std::nullopt, parameters);
}

void SocialEventsController::LogEnterGameEvent() {
    LogEvent(SocialEventName::EventName::EnterGame, "open_app_inapp_event", "Enter game events.", true);
}

void SocialEventsController::LogVideoWatchedEvent() {
    LogEvent(SocialEventName::EventName::VideoWatched, "video_watched_inapp_event", "Rewarded video watched",
             true);
}

void SocialEventsController::Login() {
    engine::Debug::Log("SocialEventsController: Login");
    // The callback captures nothing, so it does not depend on this object still being there.
    Service().LogInWithReadPermissions({"public_profile", "email"},
                                       [](const platform::SocialService::LoginResult& r) {
                                           if (!r.loggedIn) {
                                               engine::Debug::Log("User cancelled login");
                                               return;
                                           }
                                           engine::Debug::Log("User ID: " + r.userId);
                                           for (const std::string& permission : r.permissions)
                                               engine::Debug::Log("Permission: " + permission);
                                       });
}

void SocialEventsController::Share() {
    engine::Debug::Log("SocialEventsController: Share");
    // With no link set, the service is not called at all.
    if (shareLink.empty()) {
        engine::Debug::Log("SocialEventsController: no share link is set");
        return;
    }
    Service().ShareLink(shareLink, "", "", [](const platform::SocialService::ShareResult& r) {
        // A cancelled share may have no error text, and then the word "cancelled" is logged; when
        // there is a text, it wins. A success is logged by its post id if the service gave one.
        if (r.cancelled || !r.error.empty()) {
            engine::Debug::Log("ShareLink Error: " + (r.error.empty() ? std::string("cancelled") : r.error));
        } else if (r.postId.empty()) {
            engine::Debug::Log("ShareLink success!");
        } else {
            engine::Debug::Log(r.postId);
        }
    });
}
