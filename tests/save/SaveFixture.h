#pragma once
// A save store on a fresh preferences store in a scratch folder, a fake clock and the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Culture.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "save/PlayerSave.h"
#include "tests/engine/TempFolder.h"

namespace isle_test {

inline engine::DateTime FixtureNow() {
    return engine::DateTime::FromCivil(2026, 3, 4, 5, 6, 7);
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::PersistentData::SetFolder(temp.str());
        engine::PlayerPrefs::Open(temp.str());
        engine::Clock::UseFake(FixtureNow(), false);
        engine::Culture::SetCurrent("en-US");
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PersistentData::ClearOverride();
        engine::Clock::UseSystem();
        engine::Culture::SetCurrent("en-US");
    }

    // The store as the game has it once the world is up.
    void Ready() { store.isReadyToSave = true; }

    // The preferences store as a new process would find it.
    void ReopenPrefs() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(temp.str());
    }

    TempFolder temp;
    engine::LogCapture log;
    PlayerSave store;
};

}  // namespace isle_test
