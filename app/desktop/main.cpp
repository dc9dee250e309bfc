// isleopolis: the game in a window.

#include <fstream>
#include <iostream>
#include <string>

#include "app/desktop/ScriptHand.h"
#include "app/desktop/render/DebugPanelView.h"
#include "app/desktop/render/DesktopOptions.h"
#include "app/desktop/render/DesktopWindow.h"
#include "app/desktop/render/ScreenArea.h"
#include "app/desktop/render/SdlAudioDevice.h"
#include "app/desktop/render/UiLayout.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimRunner.h"
#include "engine/Camera.h"
#include "engine/PersistentData.h"
#include "engine/Random.h"
#include "engine/StopSignals.h"
#include "platform/AnalyticsHub.h"
#include "scenes/GameLauncher.h"
#include "scenes/QuizSceneBuilder.h"

#ifndef ISLE_SOURCE_DIR
#define ISLE_SOURCE_DIR "."
#endif

namespace {

// Another copy of the game holds the save folder: what to do first, the line with the folder
// and the process below it.
int FolderTakenAlert(desktop::DesktopWindow& window, const std::string& error) {
    return window.RunFault(
        "Isleopolis is already running",
        "Another copy of the game is playing on this save folder. Close that copy first.\n\n" + error);
}

// The sim's script played through the window: the game runs one fixed step per drawn
// frame, the player's actions are mouse clicks, and what the sim prints goes to stdout.
int RunScript(desktop::DesktopWindow& window, const desktop::DesktopOptions& options,
              const desktop::DebugPanelView& debugView) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "isleopolis: --script: cannot read " << options.script << "\n";
            return 2;
        }
        in = &file;
    }
    SimOptions sim;
    sim.dataFolder = options.dataFolder;
    sim.worldFolder = options.worldFolder;
    sim.saveFolder = options.saveDir;
    sim.seed = options.seed.value_or(1);
    sim.quiz = options.quiz;
    sim.dt = desktop::DesktopWindow::kStep;
    if (!options.now.empty()) sim.now = options.now;
    SimRunner runner(sim, std::cout, std::cerr);
    engine::Engine* current = nullptr;
    bool open = true;
    runner.SetFrameDriver([&](engine::Engine& engine, long count, const std::function<void()>& each) {
        current = &engine;
        for (long i = 0; i < count && open; ++i) {
            open = window.Step(engine);
            each();
        }
        return open;
    });
    ScriptHand hand(
        window,
        [&](long count) {
            for (long i = 0; i < count && open && current; ++i) open = window.Step(*current);
        },
        [&](const engine::GameObject& control, glm::vec2& point) {
            if (!debugView.PointOf(control, point)) return false;
            point = window.FromWindow(point);
            return true;
        });
    runner.SetScreenshot([&](const std::string& path) {
        std::string error;
        return window.WriteScreenshot(path, &error) ? std::string() : error;
    });
    runner.SetUiRect([&](const engine::GameObject& object, float rect[4]) {
        const desktop::UiLayout& layout = window.layout();
        int i = layout.IndexOf(&object);
        const float height = static_cast<float>(window.drawableSize().y);
        if (i < 0) {
            // A park object: the screen area of its boxes, as the main camera sees them.
            const engine::Camera* camera = engine::Camera::main();
            glm::vec4 area;
            if (!camera || !desktop::ScreenArea::Of(object, *camera, height, area)) return false;
            for (int k = 0; k < 4; ++k) rect[k] = area[k];
            return true;
        }
        const engine::UIRect& r = layout.nodes()[static_cast<size_t>(i)].rect;
        rect[0] = r.min.x;
        rect[1] = height - r.max.y;
        rect[2] = r.size().x;
        rect[3] = r.size().y;
        return true;
    });
    runner.SetBeforeRestart([&] { window.Forget(); });
    SimPlayer::SetHand(&hand);
    int code = runner.Run(*in);
    SimPlayer::SetHand(nullptr);
    // The same alert as a start without a script, after the script's own line.
    if (runner.folderTaken()) {
        FolderTakenAlert(window, runner.startError());
        return code;
    }
    if (!options.screenshot.empty() && open) {
        std::string error;
        if (!window.WriteScreenshot(options.screenshot, &error)) {
            std::cerr << "isleopolis: " << error << "\n";
            if (code == 0) code = 1;
        }
    }
    window.Forget();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    options.dataFolder = std::string(ISLE_SOURCE_DIR) + "/assets/design";
    options.worldFolder = std::string(ISLE_SOURCE_DIR) + "/assets/world";
    int code = desktop::DesktopOptions::Parse(argc, argv, desktop::DesktopOptions::Program::game, options,
                                              std::cout, std::cerr);
    if (code >= 0) return code;
    if (!options.saveDir.empty()) engine::PersistentData::SetFolder(options.saveDir);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::StopSignals::Install();
    desktop::DesktopWindow window(options);
    std::string error;
    if (!window.Open(&error)) {
        std::cerr << "isleopolis: " << error << "\n";
        return 1;
    }
    // Before the game starts, so its first sounds have somewhere to go.
    desktop::SdlAudioDevice audio;
    audio.Open();
    // The developer panel, in development builds (it hides itself in the others).
    desktop::DebugPanelView debugView;
    window.SetOverlay([&debugView](glm::vec2 screen) { debugView.Draw(screen); },
                      [&debugView](glm::vec2 point) { return debugView.Covers(point); });
    if (!options.script.empty()) return RunScript(window, options, debugView);

    // Before the game, so its first events have an outbox (a --script run has the sim's).
    platform::AnalyticsHub analytics(engine::PersistentData::Folder());
    // The window is open before the game starts, so the game sees the real screen size.
    GameLauncher launcher(LaunchOptions{options.dataFolder, options.worldFolder, 3});
    if (options.quiz) launcher.SetQuizSpreadsheet(QuizSceneBuilder::DefaultSpreadsheet(options.dataFolder));
    if (!launcher.Launch(&error)) {
        // One line for the log, and the same words in the window, which would otherwise
        // just vanish.
        std::cerr << "isleopolis: " << error << "\n";
        if (launcher.folderTaken()) return FolderTakenAlert(window, error);
        return window.RunFault("Isleopolis cannot start",
                               "The game's files could not be loaded:\n\n" + error +
                                   "\n\nInstalling the game again should bring them back.");
    }
    code = window.Run([&launcher, &analytics]() -> engine::Engine* {
        analytics.Pump();
        return launcher.running() ? &launcher.engine() : nullptr;
    });
    launcher.Shutdown();
    analytics.Stop();
    return code;
}
