#pragma once
// Starts the whole game in this process (design data, the park layout, the
// preferences store, an engine on the loading scene) and tears it down again, so the
// desktop program, the sim and tests launch it the same way.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class PlayerSave;
struct GameVersionData;

struct LaunchOptions {
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    int asyncLoadFrames = 3;
};

class GameLauncher {
public:
    explicit GameLauncher(LaunchOptions options);
    ~GameLauncher();
    GameLauncher(const GameLauncher&) = delete;
    GameLauncher& operator=(const GameLauncher&) = delete;

    // False with one message when the data or the layout cannot be loaded, or when another
    // running copy of the game holds the save folder (then folderTaken()).
    bool Launch(std::string* error);
    bool folderTaken() const { return folderTaken_; }
    // The process ends: everything torn down, process-wide state back to start. With
    // `leftovers`, the static events that still hold subscribers once every object of the run
    // is gone (read before the reset clears them; a long run checks nothing is left behind).
    void Shutdown(std::vector<std::string>* leftovers = nullptr);
    bool running() const { return engine_ != nullptr; }
    // From the next Launch on, the quiz from this spreadsheet runs instead of the park.
    void SetQuizSpreadsheet(std::string path) { quizSpreadsheet_ = std::move(path); }
    engine::Engine& engine() { return *engine_; }

    // The save store asset of the running game.
    static PlayerSave& playerSave();
    // The build's version data, loaded with the design data.
    static const GameVersionData& gameVersion();
    // The design data folder the running game loaded.
    static const std::string& dataFolder();

private:
    LaunchOptions options_;
    std::string quizSpreadsheet_;
    std::unique_ptr<engine::Engine> engine_;
    bool folderTaken_ = false;
};
