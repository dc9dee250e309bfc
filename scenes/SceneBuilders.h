#pragma once
// The builders of the game's two scenes, registered with the scene manager.

class SceneBuilders {
public:
    static void Register();
};
