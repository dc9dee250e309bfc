#pragma once
// The game scene's analytics objects: "Analytics" with its funnel, purchase-attribution and
// social controllers as children.

struct GameSceneContext;

class AnalyticsBuilder {
public:
    static void Build(GameSceneContext& context);
};
