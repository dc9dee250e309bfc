// The play-time tracker on the real start-up: play periods and days since the first start
// across restarts, the stored dates, play time that counts only while the game runs, and one
// tracker (and one timed-events manager) per process whatever the scene loads.
#include <gtest/gtest.h>

#include <string>

#include "core/SceneNameController.h"
#include "engine/DateTimeText.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/save/TimeServicesFixture.h"

using engine::DateTime;
using engine::DateTimeText;
using engine::PlayerPrefs;

namespace {

class PlayTimeTest : public isle_test::TimeServicesFixture {};

}  // namespace

TEST_F(PlayTimeTest, FirstStartEverIsPlayPeriodOneOnDayZeroInLocalTime) {
    engine::Clock::SetLocalOffsetMinutes(120);
    StartGame();
    EXPECT_EQ(tracker().cachedSessionCount, 1);
    EXPECT_EQ(tracker().GetSessionCount(), 1);
    EXPECT_EQ(tracker().cachedDayPassed, 0);
    EXPECT_EQ(tracker().GetDaysPassed(), "0");
    // Local time, kept in the invariant form.
    EXPECT_EQ(PlayerPrefs::GetString(std::string(PlayTimeTracker::kDateInitializedKey)),
              "03/01/2026 14:00:00");
    EXPECT_EQ(PlayTimeTracker::startDate.get().Hour(), 14);
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(PlayTimeTracker::kLastSessionEndTimeKey)));

    // What the start decided is on disk before any save: a kill now keeps it.
    launcher_.reset();
    EXPECT_EQ(StoredText(PlayTimeTracker::kDateInitializedKey), "03/01/2026 14:00:00");
}

TEST_F(PlayTimeTest, RestartsAfterTimeAway) {
    struct Case {
        double away;  // seconds between the quit and the next start
        int count;    // the stored play-period count after the restart
        int cached;   // cachedSessionCount of the restart
        int days;
    };
    // Days count from the first start, 40 minutes before the quit: 11.25 h away is 11 h 55 min
    // (0 days), 11.4 h away is 12 h 04 min (rounds up to 1).
    const Case cases[] = {
        {10 * 60, 1, 0, 0},      {30 * 60 - 1, 1, 0, 0}, {30 * 60, 2, 2, 0},   {45 * 60, 2, 2, 0},
        {11.25 * 3600, 2, 2, 0}, {11.4 * 3600, 2, 2, 1}, {36 * 3600, 2, 2, 2}, {25 * 86400.0, 2, 2, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << " s away");
        Uninstall();
        StartGame();
        // Forty minutes of play: the time away counts from the quit, not from the start.
        engine::Clock::Skip(40 * 60);
        Quit();
        const std::string quitText = StoredText(PlayTimeTracker::kLastSessionEndTimeKey);
        EXPECT_EQ(quitText, "03/01/2026 12:40:00");

        engine::Clock::Skip(c.away);
        StartGame();
        EXPECT_EQ(tracker().GetSessionCount(), c.count);
        EXPECT_EQ(tracker().cachedSessionCount, c.cached);
        EXPECT_EQ(tracker().cachedDayPassed, c.days);
        // A new play period begins its own end time; the same one keeps the quit's.
        const std::string end = PlayerPrefs::GetString(std::string(PlayTimeTracker::kLastSessionEndTimeKey));
        if (c.cached == 0) {
            EXPECT_EQ(end, quitText);
        } else {
            EXPECT_NE(end, quitText);
        }
    }
    // Each new play period counts on from the stored count.
    RestartAfter(3600);
    EXPECT_EQ(tracker().GetSessionCount(), 3);
    EXPECT_EQ(tracker().cachedSessionCount, 3);
}

TEST_F(PlayTimeTest, AQuitTimeThatDoesNotReadCountsAsLongAgoAndOneAheadAsJustNow) {
    struct Case {
        const char* stored;
        int count;
        int cached;
    };
    const Case cases[] = {{"not a time", 5, 5}, {"12/31/9999 23:59:59", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Uninstall();
        StorePref(PlayTimeTracker::kLastSessionEndTimeKey, c.stored);
        engine::PlayerPrefs::Open(SaveFolder().string());
        engine::PlayerPrefs::SetInt(std::string(PlayTimeTracker::kSessionCountKey), 4);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        StartGame();
        EXPECT_EQ(tracker().GetSessionCount(), c.count);
        EXPECT_EQ(tracker().cachedSessionCount, c.cached);
    }
}

TEST_F(PlayTimeTest, StoredStartDatesReadInEitherFormAndABadOneIsReplacedByNow) {
    struct Case {
        const char* culture;
        const char* stored;
        int days;  // read back: two days before the start; unreadable: the start itself
    };
    const Case cases[] = {
        {"en-US", "02/27/2026 12:00:00", 2},
        {"de-DE", "02/27/2026 12:00:00", 2},
        {"en-US", "2/27/2026 12:00:00 PM", 2},
        {"de-DE", "27.02.2026 12:00:00", 2},
        {"fr-FR", "27/02/2026 12:00:00", 2},
        {"en-US", "someday", 0},
        {"en-US", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.culture << " \"" << c.stored << "\"");
        Uninstall();
        StorePref(PlayTimeTracker::kDateInitializedKey, c.stored);
        ASSERT_TRUE(engine::Culture::SetCurrent(c.culture));
        StartGame();
        EXPECT_EQ(tracker().cachedDayPassed, c.days);
        const std::string kept = PlayerPrefs::GetString(std::string(PlayTimeTracker::kDateInitializedKey));
        if (c.days == 0) {
            EXPECT_EQ(kept, "03/01/2026 12:00:00");
        } else {
            EXPECT_EQ(kept, c.stored);
            EXPECT_EQ(PlayTimeTracker::startDate.get(), DateTime::FromCivil(2026, 2, 27, 12, 0, 0));
        }
    }
}

TEST_F(PlayTimeTest, PlayTimeCountsOnlyTheTimeTheGameRan) {
    StartGame();
    const double atStart = tracker().SessionPlaySeconds();
    RunSeconds(10);
    EXPECT_NEAR(tracker().SessionPlaySeconds() - atStart, 10, 0.01);

    // A rewarded video stops game time, not play time.
    engine::Time::SetTimeScale(0);
    RunSeconds(5);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(tracker().SessionPlaySeconds() - atStart, 15, 0.01);

    engine::Application::SetPaused(true);
    RunSeconds(20);
    EXPECT_NEAR(tracker().SessionPlaySeconds() - atStart, 15, 0.01);
    // The pause wrote the play time so far.
    EXPECT_NEAR(PlayerPrefs::GetFloat(std::string(PlayTimeTracker::kTotalPlayTimeKey)), atStart + 15, 0.01);
    engine::Application::SetPaused(false);
    RunSeconds(5);
    const double firstRun = tracker().SessionPlaySeconds();
    EXPECT_NEAR(firstRun - atStart, 20, 0.01);

    // The next start counts its own session and adds it to the total.
    RestartAfter(3600);
    RunSeconds(3);
    EXPECT_LT(tracker().SessionPlaySeconds(), 4);
    EXPECT_NEAR(tracker().TotalPlaySeconds(), firstRun + tracker().SessionPlaySeconds(), 0.01);
}

TEST_F(PlayTimeTest, OneOfEachServicePerProcessAcrossSceneLoadsAndACleanOneAfterARestart) {
    StartGame();
    PlayTimeTracker* first = &tracker();
    TimedEventsManager* firstEvents = &events();
    RunSeconds(5);
    const float played = first->timePlaying;

    // The game scene loads again (a prestige, a deleted save): its new services step aside.
    engine::SceneManager::LoadScene(SceneNameController::GameScene);
    RunSeconds(2);
    EXPECT_EQ(PlayTimeTracker::Instance(), first);
    EXPECT_EQ(TimedEventsManager::Instance(), firstEvents);
    EXPECT_GT(first->timePlaying, played + 1.9f);
    // The start-up did not run twice: still the first play period.
    EXPECT_EQ(first->GetSessionCount(), 1);
    EXPECT_EQ(first->cachedSessionCount, 1);
    int trackers = 0;
    int managers = 0;
    auto& scenes = launcher_->engine().scenes();
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) {
            trackers += root->GetComponent<PlayTimeTracker>() != nullptr;
            managers += root->GetComponent<TimedEventsManager>() != nullptr;
        }
    }
    EXPECT_EQ(trackers, 1);
    EXPECT_EQ(managers, 1);
    EXPECT_NE(scenes.persistent().FindRoot("PlayTimeTracker"), nullptr);
    EXPECT_NE(scenes.persistent().FindRoot("TimedEventsManager"), nullptr);

    // A restart in the same process starts from nothing and builds its own.
    Quit();
    EXPECT_EQ(PlayTimeTracker::Instance(), nullptr);
    EXPECT_EQ(TimedEventsManager::Instance(), nullptr);
    StartGame();
    EXPECT_NE(PlayTimeTracker::Instance(), nullptr);
    EXPECT_LT(tracker().timePlaying, 1.0f);
}
