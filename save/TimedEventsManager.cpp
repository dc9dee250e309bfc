#include "save/TimedEventsManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"
#include "engine/SceneManager.h"

using engine::AtomicFile;
using engine::Debug;

namespace {

constexpr std::string_view kContext = "TimeEvents";

// The first field of one event whose JSON value is not of the field's type. Missing fields
// are fine (they keep the new event's values); a wrong type means the file is not ours.
class FieldTypeCheck {
public:
    explicit FieldTypeCheck(const nlohmann::json& item) : item_(item) {}

    template <class T>
    void operator()(const char* name, T&) {
        if (!problem_.empty()) return;
        auto it = item_.find(name);
        if (it == item_.end()) return;
        bool fits = true;
        const char* wanted = "";
        if constexpr (std::is_same_v<T, bool>) {
            fits = it->is_boolean();
            wanted = "a boolean";
        } else if constexpr (std::is_integral_v<T>) {
            fits = FitsInteger<T>(*it);
            wanted = "an integer in range";
        } else if constexpr (std::is_same_v<T, std::string>) {
            fits = it->is_string();
            wanted = "a string";
        }
        if (!fits) problem_ = fmt::format("{} is {}, expected {}", name, it->dump(), wanted);
    }

    const std::string& problem() const { return problem_; }

private:
    template <class T>
    static bool FitsInteger(const nlohmann::json& value) {
        if (value.is_number_unsigned()) {
            return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        }
        if (!value.is_number_integer()) return false;
        const int64_t v = value.get<int64_t>();
        return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<int64_t>(std::numeric_limits<T>::max());
    }

    const nlohmann::json& item_;
    std::string problem_;
};

}  // namespace

engine::DateTime TimedEventsManager::UnixTimeStampToDateTime(int64_t unixTimeStamp) {
    // Held to the calendar's years 1 to 9999: a stamp from a damaged file must not overflow.
    constexpr int64_t kFirst = -62'135'596'800;  // 0001-01-01
    constexpr int64_t kLast = 253'402'300'799;   // 9999-12-31 23:59:59
    return engine::DateTime::UnixEpoch().AddSeconds(
        static_cast<double>(std::clamp(unixTimeStamp, kFirst, kLast)));
}

std::string TimedEventsManager::FilePath() const {
    // Path, not Folder: a folder that cannot be made is the preferences store's one line.
    return (std::filesystem::path(engine::PersistentData::Path()) / fileName).string();
}

void TimedEventsManager::Awake() {
    if (Instance() != nullptr && Instance() != this) {
        // The game scene was loaded again: the manager of the first load carries on.
        SetEnabled(false);
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<TimedEventsManager>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    LoadTimedEvents();
}

void TimedEventsManager::Start() {
    // After every object of the scene is awake, so listeners made with it hear the first check.
    if (Instance() == this) StartRoutine(kCheck, CheckEvery());
}

engine::Routine TimedEventsManager::CheckEvery() {
    for (;;) {
        // A paused game does not run; the check on resume catches up.
        if (!engine::Application::isPaused()) CheckTimedRefresh();
        co_await engine::RealSeconds{eventCheckInterval};
    }
}

bool TimedEventsManager::ReadEvents(const std::string& text, TimedEventsSave& out, std::string& error) {
    nlohmann::json json;
    if (!engine::RecordJson::ParseObject(text, json, &error, kContext)) return false;
    auto list = json.find("allEvents");
    if (list == json.end() || !list->is_array()) {
        error = "no list of events (\"allEvents\")";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) {
            error = fmt::format("event {} is not an object", i);
            return false;
        }
        FieldTypeCheck check(item);
        TimedEvent probe;
        probe.Fields(check);
        if (!check.problem().empty()) {
            error = fmt::format("event {}: {}", i, check.problem());
            return false;
        }
    }
    TimedEventsSave read;
    engine::RecordJson::Overwrite(read, json, kContext);
    out = std::move(read);
    return true;
}

void TimedEventsManager::LoadTimedEvents() {
    const std::string path = FilePath();
    if (AtomicFile::Exists(path)) {
        std::string text;
        std::string error;
        TimedEventsSave read;
        if (AtomicFile::Read(path, text, &error) && ReadEvents(text, read, error)) {
            timedEvents = std::move(read);
            written_ = engine::RecordJson::ToText(timedEvents, kContext);
            return;
        }
        // Kept for a look later; the events start again as on a first start.
        std::error_code ec;
        std::filesystem::rename(path, CorruptFilePath(), ec);
        const std::string kept = ec ? fmt::format("could not be kept aside ({})", ec.message())
                                    : fmt::format("kept as \"{}\"", CorruptFilePath());
        Debug::LogError(fmt::format(
            "TimedEventsManager >> \"{}\" unreadable ({}), {}; the events start again", path, error, kept));
    }
    ResetTimedEvents();
    SaveTimedEvents();
}

bool TimedEventsManager::SaveTimedEvents() {
    std::string text = engine::RecordJson::ToText(timedEvents, kContext);
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(engine::PersistentData::Path(), ignored);
    std::string error;
    if (AtomicFile::Write(FilePath(), text, &error)) {
        written_ = std::move(text);
        writeFailing_ = false;
        return true;
    }
    // One line for a run of failures. A folder that the preferences store cannot write either
    // has had its line from the store.
    if (!writeFailing_ && engine::PlayerPrefs::IsPersistent()) {
        Debug::LogError(fmt::format("TimedEventsManager >> Save failed: {}", error));
    }
    writeFailing_ = true;
    return false;
}

void TimedEventsManager::SaveIfChanged() {
    if (!written_ || *written_ != engine::RecordJson::ToText(timedEvents, kContext)) SaveTimedEvents();
}

void TimedEventsManager::ResetTimedEvents() {
    const int64_t now = TimedEvent::NowUnix();
    for (TimedEvent& e : timedEvents.allEvents) e.eventStartUnix = now;
}

void TimedEventsManager::CheckTimedRefresh() {
    const engine::DateTime now = engine::Clock::UtcNow();
    const double nowSeconds = now.ToUnixSeconds();
    std::vector<TimedEvent> ranOut;
    bool changed = false;
    for (TimedEvent& e : timedEvents.allEvents) {
        // In seconds: a start and a period of any size compare without leaving the calendar.
        const double period = e.days * 86400.0 + e.hours * 3600.0 + e.minutes * 60.0;
        const double end = static_cast<double>(e.eventStartUnix) + period;
        if (!(nowSeconds > end)) continue;
        if (!e.completed) ranOut.push_back(e);
        if (e.repeating) {
            e.eventStartUnix = now.ToUnixSecondsWhole();
            e.completed = false;
            changed = true;
        } else if (!e.completed) {
            // Announced once: a one-off event is done when its period runs out.
            e.completed = true;
            changed = true;
        }
    }
    // Written before anyone hears of it: a kill after the announcement must not repeat it.
    if (changed) SaveTimedEvents();
    for (const TimedEvent& e : ranOut) OnTimedEventComplete.Invoke(e);
}

void TimedEventsManager::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    if (paused) {
        SaveIfChanged();
    } else if (IsRoutineRunning(kCheck)) {
        // Time has passed in the background: check now and count the interval from here.
        StartRoutine(kCheck, CheckEvery());
    }
}

void TimedEventsManager::OnApplicationQuit() {
    if (Instance() == this) SaveIfChanged();
}

void TimedEventsManager::OnDestroy() {
    if (Instance() == this) instance = engine::Ref<TimedEventsManager>();
}
