#pragma once
// Which scene the loading scene opens next: empty on a cold launch, "GameSceneVisual"
// before the game reloads itself. Survives scene loads; never cleared.

#include <string>

#include "engine/ProcessStatic.h"

struct LoadingHandler {
    static inline engine::ProcessStatic<std::string> SceneToLoad{"LoadingHandler.SceneToLoad", ""};
};
