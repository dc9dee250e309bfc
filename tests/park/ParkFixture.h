/*
 * Gives a test its own folder of design texts, one world layout and a save store, and runs the
 * launcher on it. SetUp writes the files, redirects persistent data, sets a fixed date and seeds
 * the random generator, but starts nothing: the test or a derived fixture calls Launch, with or
 * without a stored save, and then moves time on with RunSeconds. The order counts, because Launch
 * puts the save text into the folder that SetUp has just cleared and the design files must exist
 * before the launcher reads them. TearDown drops the launcher first and undoes the overrides
 * afterwards.
 */
#pragma once
// Launches the real start-up (loading scene, game scene, world spawn) on a small park
// written to a temporary folder: four islands, a pier, three rides and a bridge.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/DesignData.h"
#include "data/GameVersionData.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "tests/data/DesignFixture.h"

namespace isle_test {

// The uids here must match the uniqueID values in SmallParkTexts. The names also form the paths
// the tests search by, such as WorldSpawn/TestWorld/Island0/PR00, so renaming an island breaks
// those lookups.
inline const char* kSmallParkLayout = R"({
  "name": "TestWorld", "maximumVisitor": 12,
  "islands": [
    {"name": "Island0", "center": [0, 0, 0], "structures": [
       {"uid": "PR00", "kind": "pier", "at": [-18, 0, 0], "facing": 270},
       {"uid": "ST00", "kind": "ride", "at": [-11, 0, -11], "model": "carousel", "earn": true}]},
    {"name": "Island1", "center": [60, 0, 0], "structures": [
       {"uid": "ST01", "kind": "ride", "at": [-11, 0, -11], "earn": true}]},
    {"name": "Island2", "center": [120, 0, 0], "structures": [
       {"uid": "ST02", "kind": "ride", "at": [-11, 0, -11], "earn": true}]},
    {"name": "Island3", "center": [180, 0, 0], "structures": [
       {"uid": "BR00", "kind": "bridge", "at": [-16, 0, 8], "to": "Island0"}]}
  ]})";

// Starts from the shared design texts and replaces entries by file name; a file that is not
// replaced here keeps its shared text.
inline DesignData::Texts SmallParkTexts() {
    DesignData::Texts texts = ParkDesignTexts();
    texts["database/worldData.json"] = R"({"worlds": ["TestWorld"]})";
    // ST00 needs its second level because the saves below put it at level 2, where a ticket costs
    // 3 coins. The pier's capacity of 4, duration of 20 and unload time of 0.5 are the figures the
    // boat tests calculate with.
    texts["database/structuresDatas.json"] = R"([
        {"uniqueID": "PR00", "displayName": "Pier", "levels": [
            {"thisLevel": 1, "capacity": 4, "duration": 20, "queueCount": 6, "unloadTime": 0.5}]},
        {"uniqueID": "ST00", "displayName": "Carousel", "levels": [
            {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10,
             "queueCount": 6},
            {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10,
             "queueCount": 6}]},
        {"uniqueID": "ST01", "displayName": "Teacups", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
        {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
        {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])";
    // ST02 is named by no level reward and no offer: it stays switched off.
    texts["database/experienceLevelDatas.json"] = R"([
        {"parkLevel": 1, "experienceNeeded": 0, "rewardVar1": "ST00", "rewardVar2": "PR00"},
        {"parkLevel": 2, "experienceNeeded": 100, "rewardVar1": "ST01", "rewardVar2": "BR00"}])";
    // The empty list replaces whatever offers the shared texts hold, so that no offer can switch
    // on ST02.
    texts["database/iapData.json"] = R"({"iapContents": []})";
    return texts;
}

class ParkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of one
        // another's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("isle_park_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that broke off may have left under the same name, above all
        // an old save.
        std::filesystem::remove_all(root_);
        for (const auto& [name, text] : SmallParkTexts()) Write(root_ / "design" / name, text);
        Write(root_ / "design" / GameVersionData::kFileName, R"({"bundleCode": "7", "buildNumber": "70"})");
        Write(root_ / "world" / "TestWorld.json", kSmallParkLayout);
        engine::PersistentData::SetFolder((root_ / "save").string());
        // A fixed date and seed make time-dependent and random behaviour repeat from run to run.
        engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0));
        engine::Random::InitState(7);
    }

    void TearDown() override {
        // The launcher goes while the folder override and the fake clock still hold, so whatever
        // its shutdown reads or writes stays inside the test's folder.
        launcher_.reset();
        engine::PersistentData::ClearOverride();
        engine::Clock::UseSystem();
        std::filesystem::remove_all(root_);
    }

    // Starts the game; with a save text, that text is the stored save at launch.
    void Launch(const std::string& saveText = "") {
        // An empty text stores nothing, which launches the game as for a new player. Otherwise the
        // prefs are opened, saved and closed again before the launcher exists, so the start-up
        // finds the text on disk like a save from an earlier session.
        if (!saveText.empty()) {
            engine::PlayerPrefs::Open((root_ / "save").string());
            engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, saveText);
            engine::PlayerPrefs::Save();
            engine::PlayerPrefs::Close();
        }
        launcher_ = std::make_unique<GameLauncher>(
            LaunchOptions{(root_ / "design").string(), (root_ / "world").string(), 3});
        std::string error;
        // ASSERT_TRUE needs a function returning void, and a failure leaves Launch alone, not the
        // test that called it.
        ASSERT_TRUE(launcher_->Launch(&error)) << error;
    }

    void RunSeconds(float seconds, float dt = 1.0f / 30.0f) {
        // Rounds to the nearest whole frame, since a float quotient just under 15 would be cut to
        // 14: 0.5 s at 1/30 s gives 15 frames.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) launcher_->engine().Tick(dt);
    }

    PlayerSave& save() { return GameLauncher::playerSave(); }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        // Creates the parent folders as needed, so callers can write in any order. The stream is a
        // temporary that closes at the end of its statement, which puts the text on disk before
        // Write returns.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root_;
    std::unique_ptr<GameLauncher> launcher_;
};

// A returning player: tutorial done, the first island's pier and ride built, the next
// island's ride offered.
inline const char* kReturningSave = R"({"isTutorialSuccess": true,
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
                                         {"uniqueID": "ST01", "lv": 1}]},
    "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})";

// The same park without its pier: no boats and no visitors of its own, for tests that
// walk visitors through a ride by hand.
inline const char* kRidesOnlySave = R"({"isTutorialSuccess": true,
    "inventorySaveStructures": {"data": [{"uniqueID": "ST00", "lv": 2}, {"uniqueID": "ST01", "lv": 1}]},
    "experience": {"currentExp": {"value": 150, "notation": 0}, "lv": 2, "isGetReward": true}})";

}  // namespace isle_test
