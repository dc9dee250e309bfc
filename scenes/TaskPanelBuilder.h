#pragma once
// Lays out the task panel ("UI/TaskPanel"): the scrolling list ("Body/List") and the entry
// template. Each entry is named after its task ("Body/List/AC0001") and holds its goal
// ("Name"), its progress bar ("Process", filled by "Process/Fill") with the value over it
// ("ProcessText"), the claim button ("ReadyButton") and the greyed one ("NotReadyButton"),
// each with the rank's reward ("CoinText", "GemText"), and the finished mark ("MaxLevel").

struct GameSceneContext;

class TaskPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
