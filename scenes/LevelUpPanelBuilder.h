#pragma once
// The level-up panel ("UI/LevelUpPanel") with the experience logic; the main menu's
// park-level bar opens it.

struct GameSceneContext;

class LevelUpPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
