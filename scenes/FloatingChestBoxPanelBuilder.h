#pragma once
// Lays out the chest panel ("UI/Floating_Chest_Box_Panel": the reward of the chest a tap
// opened, taken free or for a video).

struct GameSceneContext;

class FloatingChestBoxPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
