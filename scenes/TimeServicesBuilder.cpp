#include "scenes/TimeServicesBuilder.h"

#include "engine/GameObject.h"
#include "save/PlayTimeTracker.h"
#include "save/TimedEventsManager.h"

void TimeServicesBuilder::Build() {
    using engine::GameObject;
    GameObject::Create("PlayTimeTracker")->AddComponent<PlayTimeTracker>();

    auto* events = GameObject::Create("TimedEventsManager")->AddComponent<TimedEventsManager>();
    // The list a first start begins with; the file replaces it from then on.
    TimedEvent daily;
    daily.eventTitle = "DailyRefresh";
    daily.repeating = true;
    daily.days = 1;
    events->timedEvents.allEvents = {daily};
}
