#pragma once
// A cover of the loading screen that stays over the game scene until loading is done.

#include "engine/Component.h"
#include "engine/Subscription.h"

class UI_Prewarm_Helper_Loading : public engine::Component {
public:
    void Awake() override;

private:
    engine::Subscription loadingCompleted_;
};
