/*
 * Starts whole parks from different saves and checks what must hold from launch to shutdown: the
 * spawn of the world, the first camera position, passive experience, screen size, logging and the
 * loading screen. Most tests launch, subscribe to an event, and then run time, since the world
 * comes up during the ticks after the launch. Several checks concern state that outlives one scene
 * or one run, so they reload the scene, reset the process registry, or shut down and launch again.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"
#include "park/CenterPointFocus.h"
#include "park/GameController.h"
#include "park/Island.h"
#include "park/SceneInitializeGameScene.h"
#include "park/Structures.h"
#include "park/World.h"
#include "rewards/SkinsPanel.h"
#include "tests/park/ParkFixture.h"
#include "ui/TutorialManager.h"

using isle_test::ParkFixture;

namespace {

// Call this only once the world object exists, since the result of Find is used without a check;
// the tests run a second of time first.
World* FindWorld() {
    return engine::GameObject::Find("WorldSpawn/TestWorld")->GetComponent<World>();
}

Structures* Ride(const char* path) {
    return engine::GameObject::Find(std::string("WorldSpawn/TestWorld/") + path)->GetComponent<Structures>();
}

}  // namespace

TEST_F(ParkFixture, WorldSpawnsOnceAfterTheLastIslandAndEnablesSaving) {
    Launch();
    int spawned = 0;
    // Subscribed before time runs, so the spawn cannot be missed. The save flag is checked inside
    // the callback, which proves that it is set by the time the event is raised and not just
    // later.
    auto sub = GameController::onWorldSpawned.Subscribe([&](World* w) {
        ++spawned;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Islands().size(), 4u);
        EXPECT_TRUE(save().isReadyToSave);
    });
    RunSeconds(1.0f);
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(TutorialManager::inTutorial.get());
}

TEST_F(ParkFixture, AReleaseBuildSwitchesTheLogOffAndARestartSwitchesItBackOn) {
    // Must come before the launch, which is when the build kind decides whether the log stays on.
    engine::Device::SetDevelopmentBuild(false);
    Launch();
    RunSeconds(0.5f);
    EXPECT_FALSE(engine::Debug::logEnabled());
    engine::Device::SetDevelopmentBuild(true);
    // The build kind is already set back to development, so the reset brings the log back on.
    engine::ProcessRegistry::ResetAll();
    EXPECT_TRUE(engine::Debug::logEnabled());
}

TEST_F(ParkFixture, RidesNamedByNothingStayOffButAreInitialised) {
    Launch(isle_test::kReturningSave);
    RunSeconds(1.0f);
    // The ride can be found and read although it is switched off.
    Structures* st02 = Ride("Island2/ST02");
    EXPECT_FALSE(st02->gameObject()->activeSelf());
    EXPECT_EQ(st02->GetStructuresState(), Structures::StructuresState::none);
    EXPECT_TRUE(Ride("Island0/ST00")->gameObject()->activeSelf());
    EXPECT_FALSE(Ride("Island0/ST00")->IsLock());
    EXPECT_TRUE(Ride("Island3/BR00")->IsLock());  // no save entry yet
}

TEST_F(ParkFixture, ReturningPlayerCameraCentresOnTheLastUnlockedIsland) {
    Launch(isle_test::kReturningSave);
    std::vector<CenterPointFocus*> defaults;
    auto sub = CenterPointFocus::setCenterPointPosition.Subscribe(
        [&](CenterPointFocus* cp) { defaults.push_back(cp); });
    RunSeconds(1.0f);
    World* world = FindWorld();
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0], world->allCenterPointFocus[1].get());
    EXPECT_EQ(world->lastestUnlockIndex, 1);
    // On these points IsUnlock follows the camera: point 0 answers false although the ride on that
    // island is open, and point 1 turns false below once the view moves to 0.
    EXPECT_TRUE(world->allCenterPointFocus[1]->IsUnlock());
    EXPECT_FALSE(world->allCenterPointFocus[0]->IsUnlock());
    // Asking for the island already in view moves nothing.
    world->RefreshCenterPoint(1);
    EXPECT_EQ(defaults.size(), 1u);
    world->RefreshCenterPoint(0);
    EXPECT_EQ(defaults.size(), 2u);
    EXPECT_FALSE(world->allCenterPointFocus[1]->IsUnlock());
}

TEST_F(ParkFixture, NewPlayerCameraStartsOnTheFirstIsland) {
    // ST01 stands on the second island, so an unlocked ride there is not enough to move the
    // starting view to index 1.
    Launch(R"({"inventorySaveStructures": {"data": [{"uniqueID": "ST01", "lv": 1}]}})");
    RunSeconds(1.0f);
    EXPECT_EQ(FindWorld()->lastestUnlockIndex, 0);  // the tutorial is not finished
}

TEST_F(ParkFixture, PassiveExperienceStandsStillWhileTheSkinViewIsOpen) {
    Launch(isle_test::kReturningSave);
    std::vector<float> gains;
    auto sub = GameController::onEXPChanged.Subscribe([&](float exp, Experience*) { gains.push_back(exp); });
    RunSeconds(1.0f);  // the world is up; the 10 s cool-down runs from the spawn
    RunSeconds(5.0f);
    // About 5 s of the cool-down have run by now. The 30 s with the view open do not count, the
    // next 3 s bring it to about 8 s, and a further 2.5 s pass the 10 s mark, giving one gain.
    // Another 10 s give the second.
    SkinsPanel::SetSkinsSelecting(true);
    RunSeconds(30.0f);
    EXPECT_TRUE(gains.empty());
    SkinsPanel::SetSkinsSelecting(false);
    RunSeconds(3.0f);
    EXPECT_TRUE(gains.empty());
    RunSeconds(2.5f);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_FLOAT_EQ(gains[0], 1.0f);
    RunSeconds(10.0f);
    EXPECT_EQ(gains.size(), 2u);
}

TEST_F(ParkFixture, ScreenStaysAtNinetyPercentOfTheFirstSizeAcrossReloads) {
    engine::Device::SetScreenSize(1000, 500);
    // A device that applies the resolution the game asks for.
    auto apply = engine::Device::onResolutionRequested().Subscribe(
        [](int w, int h, bool) { engine::Device::SetScreenSize(w, h); });
    Launch();
    RunSeconds(1.0f);
    EXPECT_EQ(engine::Device::requestedWidth(), 900);
    EXPECT_EQ(engine::Device::requestedHeight(), 450);
    // The device now reports 900 by 450, so the reloaded scene must work from the stored first
    // width of 1000; 90 percent of the current width would shrink the screen on each load.
    engine::SceneManager::LoadScene("GameSceneVisual");
    RunSeconds(1.0f);
    EXPECT_EQ(engine::Device::requestedWidth(), 900);  // not 810
    EXPECT_EQ(SceneInitializeGameScene::oriWidth.get(), 1000);
    engine::Device::SetScreenSize(1280, 720);
}

TEST_F(ParkFixture, ARestartLeavesNoSubscriberOfTheOldRunBehind) {
    Launch(isle_test::kReturningSave);
    RunSeconds(2.0f);
    launcher_->Shutdown();
    // Must be read after the shutdown and before the next launch, whose own subscribers would
    // otherwise be listed.
    std::vector<std::string> leftovers = engine::ProcessRegistry::Leftovers();
    std::string list;
    // Joined into one text so that a failure names the subscribers that were left.
    for (auto& l : leftovers) list += l + "\n";
    EXPECT_TRUE(leftovers.empty()) << list;
    Launch();
    RunSeconds(1.0f);
    EXPECT_NE(FindWorld(), nullptr);
}

TEST_F(ParkFixture, TheLoadingScreenShowsTheVersionAndTheBundleCode) {
    Launch();
    // Short enough that the loading scene is still the active one.
    RunSeconds(0.1f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "LoadingScene");
    engine::GameObject* label = engine::GameObject::Find("LoadingCanvas/GameVersion");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());
    // The bundle code follows the version in brackets: version 1.2 would show as v.1.2(7).
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "v." + engine::Application::version() + "(7)");
}

// The version file ships with the design data and is read as strictly.
TEST_F(ParkFixture, AMissingOrBadVersionFileStopsTheLaunchAndSaysWhy) {
    struct Case {
        const char* text;  // null: no file
        const char* message;
    } cases[] = {
        {nullptr, "gameversion.json: the file is missing"},
        {R"({"bundleCode": 7, "buildNumber": "1"})", "gameversion.json: /bundleCode: expected a string"},
        {R"({"bundleCode": "", "buildNumber": "1"})",
         "gameversion.json: /bundleCode: the bundle code is required"},
    };
    const auto file = root_ / "design" / GameVersionData::kFileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts without a file, so the null case needs no more than this. Removing a
        // file that is already gone is not an error.
        std::filesystem::remove(file);
        if (c.text) Write(file, c.text);
        // A launcher of its own, because here the launch is expected to fail and its error text is
        // needed.
        GameLauncher launcher(LaunchOptions{(root_ / "design").string(), (root_ / "world").string(), 3});
        std::string error;
        EXPECT_FALSE(launcher.Launch(&error));
        // Searches for the message inside the error, so text around it does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
