#pragma once
// Play time, days since the first start and play periods, kept in the preferences store. One
// tracker lives for the whole process (the first one made is kept across scene loads; a later
// one removes its own object).
//
// A new play period starts when the game starts 30 minutes or more after the end of the last
// one. The end of a play period is written when the application is paused or quits: a phone may
// end a paused game without telling it.
//
// Stored dates are local times in the invariant form ("MM/dd/yyyy HH:mm:ss") so they read back
// in any culture; the culture's own general form is read as well.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"

class PlayTimeTracker : public engine::Component {
public:
    static constexpr std::string_view kDateInitializedKey = "DateInitialized";
    static constexpr std::string_view kLastSessionEndTimeKey = "LastSessionEndTime";
    static constexpr std::string_view kSessionCountKey = "SessionCountInitialized";
    // Seconds played over every start before this one (float).
    static constexpr std::string_view kTotalPlayTimeKey = "PlayTimeTotalSeconds";
    // A start this many minutes or more after the last quit begins a new play period.
    static constexpr int kNewSessionMinutes = 30;

    static inline engine::ProcessStatic<engine::Ref<PlayTimeTracker>> instance{"PlayTimeTracker.instance",
                                                                               {}};
    static inline engine::ProcessStatic<engine::DateTime> startDate{"PlayTimeTracker.startDate", {}};
    static inline engine::ProcessStatic<engine::DateTime> today{"PlayTimeTracker.today", {}};
    static inline engine::ProcessStatic<engine::DateTime> lastSessionEndTime{
        "PlayTimeTracker.lastSessionEndTime", {}};

    float timePlaying = 0;       // seconds the game ran in this process, unscaled
    int cachedSessionCount = 0;  // the play-period number when this start began one, else 0
    int cachedDayPassed = 0;     // whole days from the first start to this one

    // The tracker of this process, or null before the game scene has made it.
    static PlayTimeTracker* Instance() { return instance.get().get(); }

    // Days from the first start to now, to the nearest whole day ("F0"); sets `today`.
    std::string GetDaysPassed();
    // Whole minutes from the end of the last play period to now.
    int GetMinutePassed() const;
    // The stored play-period count (0 when none is stored).
    int GetSessionCount() const;
    void SetStartDate();
    void SetSessionCount();
    void SetLastSessionEnd();

    // For other code: seconds played over every start including this one, in this start only,
    // the days since the first start, and the play-period count.
    double TotalPlaySeconds() const { return previousPlaySeconds_ + timePlaying; }
    double SessionPlaySeconds() const { return timePlaying; }
    int DaysSinceFirstStart() const { return cachedDayPassed; }
    int PlayPeriodCount() const { return GetSessionCount(); }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Reads a stored date text (invariant form first, then the current culture's general form).
    static bool TryParseDate(std::string_view text, engine::DateTime& out);

private:
    // The end of this play period and the play time so far, flushed to disk.
    void WriteQuitState();

    double previousPlaySeconds_ = 0;
};
