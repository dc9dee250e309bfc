#include "save/PlayTimeTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/DateTimeText.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "save/SaveDateTime.h"

using engine::PlayerPrefs;

namespace {

std::string Key(std::string_view key) {
    return std::string(key);
}

// A failed flush keeps the values pending for the next one, and the save's own flush tells
// of the failure: one failure, one line.
void Flush() {
    std::string ignored;
    PlayerPrefs::Save(&ignored);
}

}  // namespace

bool PlayTimeTracker::TryParseDate(std::string_view text, engine::DateTime& out) {
    // We write the invariant form; read it first so a day-first culture cannot misread it.
    return SaveDateTime::TryParse(text, out) || engine::DateTimeText::TryParseGeneral(text, out);
}

void PlayTimeTracker::Awake() {
    if (Instance() != nullptr && Instance() != this) {
        // The game scene was loaded again: the tracker of the first load carries on.
        SetEnabled(false);
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<PlayTimeTracker>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());

    const float stored = PlayerPrefs::GetFloat(Key(kTotalPlayTimeKey), 0.0f);
    previousPlaySeconds_ = std::isfinite(stored) && stored > 0 ? stored : 0.0;
    SetStartDate();
    SetSessionCount();
    int days = 0;
    engine::NumberText::TryParseInt(GetDaysPassed(), days);
    cachedDayPassed = days;
    // What this start decided must outlast a kill before the next save.
    Flush();
}

void PlayTimeTracker::SetStartDate() {
    const std::string key = Key(kDateInitializedKey);
    engine::DateTime stored;
    if (PlayerPrefs::HasKey(key) && TryParseDate(PlayerPrefs::GetString(key), stored)) {
        startDate = stored;
        return;
    }
    startDate = engine::Clock::Now();
    PlayerPrefs::SetString(key, engine::DateTimeText::Invariant(startDate.get()));
}

void PlayTimeTracker::SetSessionCount() {
    const std::string endKey = Key(kLastSessionEndTimeKey);
    const bool hasEnd = PlayerPrefs::HasKey(endKey);
    bool endReads = false;
    if (hasEnd) {
        engine::DateTime end;
        endReads = TryParseDate(PlayerPrefs::GetString(endKey), end);
        if (endReads) lastSessionEndTime = end;
    }
    int count = 0;
    if (!PlayerPrefs::HasKey(Key(kSessionCountKey))) {
        count = 1;
    } else if (endReads && GetMinutePassed() < kNewSessionMinutes) {
        return;  // the same play period goes on
    } else {
        // An end time that does not read counts as long ago.
        SetLastSessionEnd();
        count = GetSessionCount() + 1;
    }
    cachedSessionCount = count;
    PlayerPrefs::SetInt(Key(kSessionCountKey), count);
}

void PlayTimeTracker::SetLastSessionEnd() {
    lastSessionEndTime = engine::Clock::Now();
    PlayerPrefs::SetString(Key(kLastSessionEndTimeKey),
                           engine::DateTimeText::Invariant(lastSessionEndTime.get()));
}

int PlayTimeTracker::GetSessionCount() const {
    return PlayerPrefs::GetInt(Key(kSessionCountKey), 0);
}

int PlayTimeTracker::GetMinutePassed() const {
    const double minutes = std::trunc(engine::Clock::Now().SecondsSince(lastSessionEndTime.get()) / 60.0);
    // A stored time far off (a clock set to the year 9999) must not overflow.
    return static_cast<int>(std::clamp(minutes, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::string PlayTimeTracker::GetDaysPassed() {
    today = engine::Clock::Now();
    const double days = today.get().SecondsSince(startDate.get()) / 86400.0;
    return engine::NumberText::Format(days, "F0");
}

void PlayTimeTracker::Update() {
    // A paused application does not play.
    if (engine::Application::isPaused()) return;
    timePlaying += engine::Time::unscaledDeltaTime();
}

void PlayTimeTracker::WriteQuitState() {
    SetLastSessionEnd();
    PlayerPrefs::SetFloat(Key(kTotalPlayTimeKey), static_cast<float>(TotalPlaySeconds()));
    // Pausing may be the last the game hears before the phone ends it.
    Flush();
}

void PlayTimeTracker::OnApplicationPause(bool paused) {
    if (paused && Instance() == this) WriteQuitState();
}

void PlayTimeTracker::OnApplicationQuit() {
    // Quitting from the background: the pause already wrote when play stopped.
    if (Instance() == this && !engine::Application::isPaused()) WriteQuitState();
}

void PlayTimeTracker::OnDestroy() {
    if (Instance() == this) instance = engine::Ref<PlayTimeTracker>();
}
