#pragma once
// The panel shown once after a prestige restart ("UI/PrestigeSuccessfulPanel"); only its
// continue button ("Body/continueButton") closes it, as continuing grants the tickets.

struct GameSceneContext;

class PrestigeSuccessfulPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
