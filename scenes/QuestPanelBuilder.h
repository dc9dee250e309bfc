#pragma once
// Lays out the quest panel ("UI/QuestPanel": the goal, its progress bar, the reward and the
// claim button) and the banner that shows when a quest completes ("UI/QuestCompletePanel").

struct GameSceneContext;

class QuestPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
