#pragma once
// Lays out the offline-earnings panel ("UI/OfflinePanel") and the away-time check
// ("IdleEarn").

struct GameSceneContext;

class OfflinePanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
