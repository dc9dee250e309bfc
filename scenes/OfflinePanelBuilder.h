#pragma once
// Lays out the offline-earnings panel ("UI/OfflinePanel"), the away-time check
// ("IdleEarn") and the earning rate in the main menu ("UI/MenuBar/IdleEarning").

struct GameSceneContext;

class OfflinePanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
