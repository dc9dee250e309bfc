#pragma once
// A plain top bar with the four balances, standing in for the main menu's counters
// until the main menu exists (remove it with its builder then).

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class TopBarStandIn : public engine::Component {
public:
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> gems;
    engine::Ref<engine::Text> tickets;
    engine::Ref<engine::Text> hearts;

    void Update() override;
};
