#pragma once
// The social service's app event names and the kinds the game logs.

#include <string>

class SocialEventName {
public:
    enum class EventName : int { VideoWatched = 0, EnterGame = 1 };

    static inline const std::string VideoWatched = "log_events";
    static inline const std::string EnterGame = "enter_game";

    static const std::string& NameOf(EventName eventName) {
        return eventName == EventName::EnterGame ? EnterGame : VideoWatched;
    }
};
