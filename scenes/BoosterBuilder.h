#pragma once
// The park's speed booster ("Booster") and its fireworks over the sea ("Sea",
// "Fireworks"). Not a panel, but laid out with the game scene's panels; its badge is part
// of the park-level bar.

struct GameSceneContext;

class BoosterBuilder {
public:
    static void Build(GameSceneContext& context);
};
