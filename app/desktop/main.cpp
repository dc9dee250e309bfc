// isleopolis: the game in a window.

#include <iostream>
#include <string>

#include "app/desktop/render/DesktopOptions.h"
#include "app/desktop/render/DesktopWindow.h"
#include "engine/PersistentData.h"
#include "engine/Random.h"
#include "scenes/GameLauncher.h"

#ifndef ISLE_SOURCE_DIR
#define ISLE_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    options.dataFolder = std::string(ISLE_SOURCE_DIR) + "/assets/design";
    options.worldFolder = std::string(ISLE_SOURCE_DIR) + "/assets/world";
    int code = desktop::DesktopOptions::Parse(argc, argv, desktop::DesktopOptions::Program::game, options,
                                              std::cout, std::cerr);
    if (code >= 0) return code;
    if (!options.saveDir.empty()) engine::PersistentData::SetFolder(options.saveDir);
    if (options.seed) engine::Random::InitState(*options.seed);

    desktop::DesktopWindow window(options);
    std::string error;
    if (!window.Open(&error)) {
        std::cerr << "isleopolis: " << error << "\n";
        return 1;
    }
    // The window is open before the game starts, so the game sees the real screen size.
    GameLauncher launcher(LaunchOptions{options.dataFolder, options.worldFolder, 3});
    if (!launcher.Launch(&error)) {
        // One line for the log, and the same words in the window, which would otherwise
        // just vanish.
        std::cerr << "isleopolis: " << error << "\n";
        return window.RunFault("Isleopolis cannot start",
                               "The game's files could not be loaded:\n\n" + error +
                                   "\n\nInstalling the game again should bring them back.");
    }
    code = window.Run(
        [&launcher]() -> engine::Engine* { return launcher.running() ? &launcher.engine() : nullptr; });
    launcher.Shutdown();
    return code;
}
