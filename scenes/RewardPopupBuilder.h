#pragma once
// The price labels over the rides ("RewardPopup"): the pool's owner and the template of one
// label, a small world canvas with a coin and the amount that faces the camera.

struct GameSceneContext;

class RewardPopupBuilder {
public:
    static void Build(GameSceneContext& context);
};
