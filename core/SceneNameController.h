#pragma once
// The game's two scenes.

struct SceneNameController {
    static constexpr const char* LoadingScene = "LoadingScene";
    static constexpr const char* GameScene = "GameSceneVisual";
};
