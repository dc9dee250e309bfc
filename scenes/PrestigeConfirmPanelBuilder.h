#pragma once
// The prestige confirmation panel ("UI/PrestigeConfirmPanel"): the confirm button sits in
// the enough part ("Body/Enough/confirmButton").

struct GameSceneContext;

class PrestigeConfirmPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
