#pragma once
// The real game on the small park, started, quit and started again the way a phone does it
// (pause, then the process ends), with the time between starts on the fake clock.

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "save/PlayTimeTracker.h"
#include "save/TimedEventsManager.h"
#include "tests/park/ParkFixture.h"

namespace isle_test {

class TimeServicesFixture : public ParkFixture {
protected:
    void TearDown() override {
        launcher_.reset();
        engine::Clock::SetLocalOffsetMinutes(0);
        engine::Culture::SetCurrent("en-US");
        ParkFixture::TearDown();
    }

    // Starts a returning player's game and plays until the game scene runs. `beforeFrames`
    // runs between the launch and the first frame (static events are clean by then).
    template <class F>
    void StartGame(F beforeFrames) {
        Launch(kReturningSave);
        beforeFrames();
        RunSeconds(0.5f);
        ASSERT_NE(PlayTimeTracker::Instance(), nullptr);
        ASSERT_NE(TimedEventsManager::Instance(), nullptr);
    }
    void StartGame() {
        StartGame([] {});
    }

    // The phone sends the game to the background and ends it.
    void Quit() {
        engine::Application::SetPaused(true);
        launcher_.reset();
    }
    void RestartAfter(double seconds) {
        Quit();
        engine::Clock::Skip(seconds);
        StartGame();
    }

    // A fresh install for the next case of a table.
    void Uninstall() {
        launcher_.reset();
        std::filesystem::remove_all(SaveFolder());
        engine::Clock::UseFake(kStart);
    }

    std::filesystem::path SaveFolder() const { return root_ / "save"; }
    std::string EventsFile() const { return (SaveFolder() / "TimeEvents").string(); }

    // The preferences as the stopped game left them.
    std::string StoredText(std::string_view key) {
        engine::PlayerPrefs::Open(SaveFolder().string());
        const bool has = engine::PlayerPrefs::HasKey(std::string(key));
        std::string text = has ? engine::PlayerPrefs::GetString(std::string(key)) : "<none>";
        engine::PlayerPrefs::Close();
        return text;
    }
    void StorePref(std::string_view key, const std::string& text) {
        engine::PlayerPrefs::Open(SaveFolder().string());
        engine::PlayerPrefs::SetString(std::string(key), text);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
    }

    PlayTimeTracker& tracker() { return *PlayTimeTracker::Instance(); }
    TimedEventsManager& events() { return *TimedEventsManager::Instance(); }

    static inline const engine::DateTime kStart = engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0);
};

}  // namespace isle_test
