#pragma once
// The real game launched on a save of our choosing in a temporary folder, for the
// benchmarks that measure the park as a player has it. Logging is off so the numbers are
// the game's, not the console's.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

namespace isle_bench {

class BenchPark {
public:
    // Launches on saveText and runs warmFrames frames of 1/30 s (past the loading scene).
    BenchPark(const std::string& name, const std::string& saveText, int warmFrames) {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::SetLogEnabled(false);
        folder_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        engine::PersistentData::SetFolder(folder_.string());
        engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0));
        engine::PlayerPrefs::Open(folder_.string());
        engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, saveText);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        const std::string root = ISLE_SOURCE_DIR;
        launcher_ =
            std::make_unique<GameLauncher>(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
        ok_ = launcher_->Launch(&error_);
        for (int i = 0; i < warmFrames && ok_; ++i) launcher_->engine().Tick(1.0f / 30);
    }
    ~BenchPark() {
        launcher_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchPark(const BenchPark&) = delete;
    BenchPark& operator=(const BenchPark&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    engine::Engine& engine() { return launcher_->engine(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<GameLauncher> launcher_;
    std::string error_;
    bool ok_ = false;
};

}  // namespace isle_bench
