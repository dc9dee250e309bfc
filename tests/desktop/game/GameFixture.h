#pragma once
// The real game started in the test's process on the shipped data, as a returning player
// on a saved park, with no window: the scene's widget trees are what the window lays out.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "tests/engine/TempFolder.h"

namespace isle_test {

// Rectangles that overlap by more than half a pixel, and one inside another within half a
// pixel: the looks tests' measure of "on top of" and "within".
inline bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}
inline bool Inside(const engine::UIRect& inner, const engine::UIRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

class GameFixture : public ::testing::Test {
protected:
    // Starts the game on tests/scenarios/saves/<save> and runs it for `seconds`.
    void Launch(const std::string& save, float seconds = 4.0f) {
        const std::string root = ISLE_SOURCE_DIR;
        std::string text, error;
        ASSERT_TRUE(engine::AtomicFile::Read(root + "/tests/scenarios/saves/" + save, text, &error)) << error;
        engine::PersistentData::SetFolder(folder_.path().string());
        launcher_ =
            std::make_unique<GameLauncher>(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
        ASSERT_TRUE(launcher_->Launch(&error)) << error;
        engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, text);
        ASSERT_TRUE(engine::PlayerPrefs::Save(&error)) << error;
        Run(seconds);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) launcher_->engine().Tick(1.0f / 60.0f);
    }
    void TearDown() override {
        if (launcher_) launcher_->Shutdown();
        launcher_.reset();
    }

private:
    TempFolder folder_;
    std::unique_ptr<GameLauncher> launcher_;
};

}  // namespace isle_test
