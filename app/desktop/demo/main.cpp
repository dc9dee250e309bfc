// isleopolis-demo: the renderer on a park of its own, without the game. Shows every
// ride model, the park pieces, world labels and every widget kind.

#include <iostream>
#include <string>

#include "app/desktop/render/DemoBehaviours.h"
#include "app/desktop/render/DemoScene.h"
#include "app/desktop/render/DesktopOptions.h"
#include "app/desktop/render/DesktopWindow.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"

#ifndef ISLE_SOURCE_DIR
// Used when the build does not define the folder; asset paths are then relative to the working
// directory.
#define ISLE_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    desktop::DesktopOptions options;
    int code = desktop::DesktopOptions::Parse(argc, argv, desktop::DesktopOptions::Program::demo, options,
                                              std::cout, std::cerr);
    // A negative code means go on. Zero or more is the exit code, so 0 ends the program here too.
    if (code >= 0) return code;
    // Without a seed option the seed is 1, so runs start from the same random state.
    engine::Random::InitState(options.seed.value_or(1));
    std::string error;
    if (!desktop::DemoScene::Register(std::string(ISLE_SOURCE_DIR) + "/assets/world/World01.json",
                                      options.island, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    desktop::DesktopWindow window(options);
    if (!window.Open(&error)) {
        std::cerr << "isleopolis-demo: " << error << "\n";
        return 1;
    }
    if (options.alert) desktop::DemoAlertKey::Show();
    // Declared after the window, so it is destroyed first, while the window still exists.
    engine::Engine engine;
    // The scene is asked for by name, which Register must have made known above.
    engine.scenes().RequestLoad(desktop::DemoScene::kName);
    return window.Run([&engine] { return &engine; });
}
