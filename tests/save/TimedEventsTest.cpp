// The timed events on the real start-up: which periods are announced and how often, what the
// "TimeEvents" file keeps across starts, a damaged file and pauses; then writes of the file that
// leave the old one or the new one whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Record.h"
#include "tests/engine/TempFolder.h"
#include "tests/save/TimeServicesFixture.h"

using engine::AtomicFile;

namespace {

struct Heard {
    std::string title;
    int64_t start;  // eventStartUnix as announced
};

class TimedEventsTest : public isle_test::TimeServicesFixture {
protected:
    // Starts the game listening to the announcements.
    void StartListening() {
        StartGame([this] {
            heard_.clear();
            sub_ = TimedEventsManager::OnTimedEventComplete.Subscribe([this](const TimedEvent& e) {
                heard_.push_back({e.eventTitle, e.eventStartUnix});
            });
        });
    }

    std::vector<std::string> HeardTitles() {
        std::vector<std::string> titles;
        for (const Heard& h : heard_) titles.push_back(h.title);
        heard_.clear();
        return titles;
    }

    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(SaveFolder());
        isle_test::WriteBytes(EventsFile(), text);
    }

    // The file as the game wrote it; fails the test when it does not read.
    TimedEventsSave ReadFile() {
        TimedEventsSave read;
        std::string text;
        EXPECT_TRUE(AtomicFile::Read(EventsFile(), text));
        std::string error;
        EXPECT_TRUE(engine::RecordJson::OverwriteFromText(read, text, &error)) << error;
        return read;
    }

    const TimedEvent& Find(const TimedEventsSave& events, const std::string& title) {
        for (const TimedEvent& e : events.allEvents) {
            if (e.eventTitle == title) return e;
        }
        ADD_FAILURE() << "no event " << title;
        static const TimedEvent none;
        return none;
    }

    static int64_t NowUnix() { return engine::Clock::UtcNow().ToUnixSecondsWhole(); }

    std::string LeftoverTemporaries() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names += " " + name;
        }
        return names;
    }

    static inline const int64_t S = kStart.ToUnixSecondsWhole();
    std::vector<Heard> heard_;
    engine::Subscription sub_;
    engine::LogCapture log_;
};

std::string EventJson(const char* title, bool repeating, int days, int hours, int minutes, bool completed,
                      int64_t start) {
    return fmt::format(R"({{"eventTitle": "{}", "repeating": {}, "days": {}, "hours": {}, "minutes": {},
                           "completed": {}, "eventStartUnix": {}}})",
                       title, repeating, days, hours, minutes, completed, start);
}

}  // namespace

TEST_F(TimedEventsTest, EachRunOutPeriodIsAnnouncedOnce) {
    const int64_t h = 3600;
    WriteFile("{\"allEvents\": [" +
              fmt::format("{},{},{},{},{},{},{},{}", EventJson("Daily", true, 1, 0, 0, false, S - 25 * h),
                          EventJson("DoneOnce", false, 1, 0, 0, true, S - 25 * h),
                          EventJson("Once", false, 0, 1, 0, false, S - 2 * h),
                          EventJson("NotYet", true, 1, 0, 0, false, S - 23 * h),
                          EventJson("Mixed", false, 0, 1, 30, false, S - 91 * 60),
                          EventJson("MixedNotYet", false, 0, 1, 30, false, S - 89 * 60),
                          EventJson("DayAndHours", false, 1, 2, 0, false, S - 25 * h),
                          // Out of any calendar's reach: never due, and no overflow on the way.
                          EventJson("Far", true, std::numeric_limits<int>::max(), 0, 0, false,
                                    std::numeric_limits<int64_t>::max())) +
              "]}");
    StartListening();
    RunSeconds(10);  // five more checks
    ASSERT_EQ(HeardTitles(), (std::vector<std::string>{"Daily", "Once", "Mixed"}));

    const TimedEventsSave& now = events().timedEvents;
    // The repeating one starts again from the check; the announcement told its old start.
    EXPECT_NEAR(static_cast<double>(Find(now, "Daily").eventStartUnix), static_cast<double>(S), 1);
    EXPECT_FALSE(Find(now, "Daily").completed);
    // One-off ones are done, and keep their start; a completed one was never announced.
    EXPECT_TRUE(Find(now, "Once").completed);
    EXPECT_EQ(Find(now, "Once").eventStartUnix, S - 2 * h);
    EXPECT_TRUE(Find(now, "Mixed").completed);
    EXPECT_EQ(Find(now, "DoneOnce").eventStartUnix, S - 25 * h);
    EXPECT_FALSE(Find(now, "NotYet").completed);
    EXPECT_FALSE(Find(now, "DayAndHours").completed);

    // Killed right after (no pause, no quit): the next start does not announce them again.
    launcher_.reset();
    StartListening();
    RunSeconds(3);
    EXPECT_EQ(HeardTitles(), std::vector<std::string>{});

    // An hour later the day-and-an-hour-and-a-half periods run out...
    engine::Clock::Skip(h);
    RunSeconds(3);
    EXPECT_EQ(HeardTitles(), (std::vector<std::string>{"NotYet", "MixedNotYet", "DayAndHours"}));
    // ...and a day after its restart the daily one comes round again, once.
    engine::Clock::Skip(23 * h);
    RunSeconds(6);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].title, "Daily");
    EXPECT_NEAR(static_cast<double>(heard_[0].start), static_cast<double>(S), 1);
}

TEST_F(TimedEventsTest, TheFileOutlivesRestartsAndReplacesTheSceneList) {
    // A first start writes the scene's list, started now.
    StartListening();
    ASSERT_TRUE(AtomicFile::Exists(EventsFile()));
    TimedEventsSave first = ReadFile();
    ASSERT_EQ(first.allEvents.size(), 1u);
    const TimedEvent& daily = first.allEvents[0];
    EXPECT_EQ(daily.eventTitle, "DailyRefresh");
    EXPECT_TRUE(daily.repeating);
    EXPECT_EQ(daily.days, 1);
    EXPECT_FALSE(daily.completed);
    EXPECT_EQ(daily.eventStartUnix, S);
    EXPECT_EQ(LeftoverTemporaries(), "");

    // Five hours later the period goes on from the first start.
    RestartAfter(5 * 3600);
    ASSERT_EQ(events().timedEvents.allEvents.size(), 1u);
    EXPECT_EQ(events().timedEvents.allEvents[0].eventStartUnix, S);

    // A file from before: fields it lacks take a new event's values; the scene's list is not added.
    Quit();
    WriteFile(R"({"allEvents": [{"eventTitle": "Weekly", "days": 7, "eventStartUnix": 1000}]})");
    StartListening();
    ASSERT_EQ(events().timedEvents.allEvents.size(), 1u);
    const TimedEvent& weekly = events().timedEvents.allEvents[0];
    EXPECT_EQ(weekly.eventTitle, "Weekly");
    EXPECT_TRUE(weekly.repeating);
    // Long run out: announced once and started again.
    EXPECT_EQ(HeardTitles(), std::vector<std::string>{"Weekly"});
    EXPECT_NEAR(static_cast<double>(weekly.eventStartUnix), static_cast<double>(NowUnix()), 1);
    Quit();
    EXPECT_EQ(ReadFile().allEvents[0].eventTitle, "Weekly");
    EXPECT_FALSE(AtomicFile::Exists(EventsFile() + ".corrupt"));
}

TEST_F(TimedEventsTest, ADamagedFileIsKeptAsideAndTheEventsStartAgain) {
    const char* damaged[] = {
        "{\"allEvents\": [{\"eventTitle\": \"Daily\", \"days\": 1",  // cut short
        "",
        "[1, 2]",
        "{}",
        R"({"allEvents": 5})",
        R"({"allEvents": [7]})",
        R"({"allEvents": [{"eventTitle": "Daily", "days": "one"}]})",
        R"({"allEvents": [{"eventTitle": "Daily", "repeating": 1}]})",
        R"({"allEvents": [{"eventTitle": "Daily", "days": 1, "eventStartUnix": 1.5e30}]})",
        R"({"allEvents": [{"eventTitle": "Daily", "minutes": 3000000000}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Uninstall();
        WriteFile(text);
        log_.Clear();
        StartListening();
        RunSeconds(3);

        // Kept as it was, with one line in the log.
        std::string kept;
        ASSERT_TRUE(AtomicFile::Read(EventsFile() + ".corrupt", kept));
        EXPECT_EQ(kept, text);
        int lines = 0;
        for (const std::string& line : log_.lines()) {
            if (line.find("TimeEvents") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find("kept as"), std::string::npos) << line;
            }
        }
        EXPECT_EQ(lines, 1);
        // The scene's list, started now, in a new file; the game runs on.
        ASSERT_EQ(events().timedEvents.allEvents.size(), 1u);
        EXPECT_EQ(events().timedEvents.allEvents[0].eventTitle, "DailyRefresh");
        EXPECT_EQ(events().timedEvents.allEvents[0].eventStartUnix, S);
        EXPECT_EQ(ReadFile().allEvents.size(), 1u);
        EXPECT_EQ(HeardTitles(), std::vector<std::string>{});
        EXPECT_TRUE(save().isReadyToSave);
    }
}

TEST_F(TimedEventsTest, NothingIsAnnouncedWhileTheGameIsPausedAndResumingChecksAtOnce) {
    StartListening();
    engine::Application::SetPaused(true);
    engine::Clock::Skip(25 * 3600);
    RunSeconds(10);
    EXPECT_EQ(HeardTitles(), std::vector<std::string>{});
    engine::Application::SetPaused(false);
    EXPECT_EQ(HeardTitles(), std::vector<std::string>{"DailyRefresh"});
    RunSeconds(4);
    EXPECT_EQ(HeardTitles(), std::vector<std::string>{});
}

// The manager alone on an engine of its own, its file in `folder`.
class TimedEventsFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 3, 1), false); }
    void TearDown() override {
        engine_.reset();
        engine::PlayerPrefs::Close();
        engine::PersistentData::ClearOverride();
        engine::Clock::UseSystem();
    }
    TimedEventsManager* Make(const std::string& folder) {
        engine::PersistentData::SetFolder(folder);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
        auto* manager = engine::GameObject::Create("TimedEventsManager")->AddComponent<TimedEventsManager>();
        return manager;
    }
    static std::string Text(const std::string& path) {
        std::string text;
        EXPECT_TRUE(AtomicFile::Read(path, text)) << path;
        return text;
    }
    static void Fill(TimedEventsManager& manager, int count, const std::string& title) {
        manager.timedEvents.allEvents.assign(static_cast<size_t>(count), TimedEvent{});
        for (TimedEvent& e : manager.timedEvents.allEvents) e.eventTitle = title;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::LogCapture log_;
};

// A reader, or a kill, sees the old file or the new one: a write puts a new file in place
// and never rewrites the old one.
TEST_F(TimedEventsFileTest, AWriteReplacesTheFileWhole) {
    isle_test::TempFolder temp;
    TimedEventsManager* manager = Make(temp.str());
    Fill(*manager, 3, "old");
    ASSERT_TRUE(manager->SaveTimedEvents());
    const std::string path = manager->FilePath();
    const std::string before = Text(path);
    // A second name for the file as it is now.
    std::filesystem::create_hard_link(path, temp / "held");

    Fill(*manager, 50, "new");
    ASSERT_TRUE(manager->SaveTimedEvents());
    EXPECT_EQ(Text(temp / "held"), before);
    EXPECT_NE(Text(path).find("\"new\""), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(TimedEventsFileTest, AFullDiskKeepsTheLastWholeFileWithOneLine) {
    isle_test::SmallDisk disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    // The game's preferences store shares the disk.
    engine::PlayerPrefs::Open(disk.path());
    TimedEventsManager* manager = Make(disk.path());
    Fill(*manager, 2, "kept");
    ASSERT_TRUE(manager->SaveTimedEvents());
    const std::string before = Text(manager->FilePath());

    disk.Fill();
    Fill(*manager, 5000, "too many");
    log_.Clear();
    EXPECT_FALSE(manager->SaveTimedEvents());
    EXPECT_FALSE(manager->SaveTimedEvents());  // the same trouble: no second line
    ASSERT_EQ(log_.lines().size(), 1u) << ::testing::PrintToString(log_.lines());
    EXPECT_EQ(log_.lines()[0].rfind("TimedEventsManager >> Save failed: ", 0), 0u) << log_.lines()[0];
    EXPECT_EQ(Text(manager->FilePath()), before);

    // The next start reads the last list that was written.
    TimedEventsManager* next = Make(disk.path());
    ASSERT_EQ(next->timedEvents.allEvents.size(), 2u);
    EXPECT_EQ(next->timedEvents.allEvents[0].eventTitle, "kept");
}
