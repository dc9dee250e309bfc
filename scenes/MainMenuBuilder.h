#pragma once
// Lays out the main menu ("UI/MainMenu"): the upper half ("topWidget": the park level
// with its level-up button and boost badge, the balances, the earning rate) and the lower
// half ("bottomWidget": the upgrade button, and the shop, skins, quest and coin-booster
// buttons with their badges, hidden until those panels exist). Runs after the panels'
// builders, which it wires its buttons to.

struct GameSceneContext;

class MainMenuBuilder {
public:
    static void Build(GameSceneContext& context);
};
