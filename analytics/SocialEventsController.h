#pragma once
// Tells the social service that the game was opened and that a rewarded video played to
// its end; offers login and link sharing for scene buttons (no game logic calls them).

#include <string>

#include "analytics/SocialEventName.h"
#include "engine/Component.h"
#include "engine/Subscription.h"

class SocialEventsController : public engine::Component {
public:
    // The link Share() sends (a setting).
    std::string shareLink;

    SocialEventsController();

    void Awake() override;
    void OnDestroy() override;

    void LogEvent(SocialEventName::EventName eventName, const std::string& ContentID,
                  const std::string& Description, bool isSuccess);
    void LogEnterGameEvent();
    void LogVideoWatchedEvent();

    void Login();
    void Share();

    // The service's callbacks.
    void InitCallback();
    static void OnHideUnity(bool isGameShown);

private:
    engine::Subscription videoWatched_;
};
