#pragma once
// The level-up panel ("UI/LevelUpPanel") with the experience logic, and the park-level
// part of the menu bar ("UI/MenuBar/ParkLevelBar") with its level-full button and the
// boost badge.

struct GameSceneContext;

class LevelUpPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
