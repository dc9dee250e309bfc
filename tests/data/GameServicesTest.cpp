/*
 * Tests that GameServices finds the live GameDataController and hands out the pointers it was
 * given, and gives null when there is no controller or no data. Each test builds a controller in
 * the fixture's engine, and SetData then passes it the fixture's own tuning, design and save.
 */
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "save/PlayerSave.h"

namespace {

struct GameServicesTest : ::testing::Test {
    // The registry is shared by the whole process, so without the reset a controller from one test
    // could still be found by the next.
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }

    GameDataController* MakeController() {
        engine.BeginBuild();
        host = engine::GameObject::Create("GameData");
        auto* gdc = host->AddComponent<GameDataController>();
        engine.EndBuild();
        return gdc;
    }

    engine::Engine engine;
    engine::GameObject* host = nullptr;
    GameData tuning;
    Database design;
    PlayerSave save;
};

}  // namespace

TEST_F(GameServicesTest, EachServiceIsTheControllersAndNullWithoutIt) {
    EXPECT_EQ(GameServices::Owner(), nullptr);
    EXPECT_EQ(GameServices::Save(), nullptr);
    EXPECT_EQ(GameServices::Design(), nullptr);
    EXPECT_EQ(GameServices::Tuning(), nullptr);
    EXPECT_EQ(GameServices::TuningValues(), nullptr);

    GameDataController* gdc = MakeController();
    EXPECT_EQ(GameServices::Owner(), gdc);
    // A controller without its data yet gives none of it.
    EXPECT_EQ(GameServices::Save(), nullptr);
    EXPECT_EQ(GameServices::TuningValues(), nullptr);

    gdc->SetData(&tuning, &design, &save);
    EXPECT_EQ(GameServices::Save(), &save);
    EXPECT_EQ(GameServices::Design(), &design);
    EXPECT_EQ(GameServices::Tuning(), &tuning);
    // Points at the data member inside the tuning object itself, not at a copy.
    EXPECT_EQ(GameServices::TuningValues(), &tuning.data);
}

TEST_F(GameServicesTest, AGoneControllerLeavesNoServiceBehind) {
    MakeController()->SetData(&tuning, &design, &save);
    engine::Destroy(host);
    // Without this frame the controller would still exist and the checks below would find it.
    engine.Tick(1.0f / 30);  // destroyed at the end of the frame
    EXPECT_EQ(GameServices::Owner(), nullptr);
    EXPECT_EQ(GameServices::Save(), nullptr);
    EXPECT_EQ(GameServices::Design(), nullptr);
    EXPECT_EQ(GameServices::TuningValues(), nullptr);
}
