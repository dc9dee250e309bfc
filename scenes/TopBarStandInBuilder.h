#pragma once
#include "scenes/GameSceneContext.h"

// The stand-in top bar with the balances; goes when the main menu arrives.
class TopBarStandInBuilder {
public:
    static void Build(GameSceneContext& context);
};
