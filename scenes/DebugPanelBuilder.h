#pragma once
// Lays out the developer panel ("DebugPanel", its controls under "DebugPanel/Panel") with
// its own fireworks over the sea ("DebugFireworks"). The controls have no canvas: the
// window draws them in its overlay.

struct GameSceneContext;

class DebugPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
