#pragma once
// Named timed events (periods of days, hours and minutes, one-off or repeating) kept in the
// file "TimeEvents" of the persistent data folder. The events are checked at start and every
// few seconds of play; each event whose period has run out is announced once:
// a one-off one is marked completed, a repeating one starts again from now.
//
// One manager lives for the whole process (the first one made is kept across scene loads; a
// later one removes its own object). The file is replaced whole (temporary file + rename) after
// every check that changed an event, before the announcement, so a kill never announces a
// period twice; pausing and quitting write it when it is behind. A file that does not read is
// kept aside as "TimeEvents.corrupt" and the events start again as on a first start.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "save/TimedEventsSave.h"

class TimedEventsManager : public engine::Component {
public:
    using WithTimedEvent = engine::StaticEvent<const TimedEvent&>;

    static inline engine::ProcessStatic<engine::Ref<TimedEventsManager>> instance{
        "TimedEventsManager.instance", {}};
    // The event as it was when its period ran out.
    static inline WithTimedEvent OnTimedEventComplete{"TimedEventsManager.OnTimedEventComplete"};

    float eventCheckInterval = 2;  // seconds of play between checks
    TimedEventsSave timedEvents;   // set in the scene; replaced by the file once there is one
    std::string fileName = "TimeEvents";

    static TimedEventsManager* Instance() { return instance.get().get(); }

    void LoadTimedEvents();
    // False when the file could not be written (logged once for a run of failures).
    bool SaveTimedEvents();
    void ResetTimedEvents();
    void CheckTimedRefresh();
    static engine::DateTime UnixTimeStampToDateTime(int64_t unixTimeStamp);

    // The file in the persistent data folder, and where a damaged one is kept.
    std::string FilePath() const;
    std::string CorruptFilePath() const { return FilePath() + ".corrupt"; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    enum Slot { kCheck };
    engine::Routine CheckEvery();
    // Reads the file's text into `out`; false with the reason when it is not a list of events.
    static bool ReadEvents(const std::string& text, TimedEventsSave& out, std::string& error);
    // Pausing and quitting write only what the file does not hold yet.
    void SaveIfChanged();

    std::optional<std::string> written_;  // the events the file holds, as text
    bool writeFailing_ = false;
};
