#pragma once
// Lays out the upgrade panel ("UI/UpgradePanel"): the park level at the top, the list
// ("Body/List") with the prestige card and the group headers, the two card templates
// (each card is named after its ride: "Body/List/ST00", its button "Body/List/ST00/Button").
// The main menu's upgrade button opens it.

struct GameSceneContext;

class UpgradePanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
