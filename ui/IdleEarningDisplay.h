#pragma once
// The park's earning rate in the main menu: coins per second with the idle multiplier,
// refreshed after the park is ready and after every upgrade or purchase.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}
class World;

class IdleEarningDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> idleEarningDisplay;
    engine::Ref<World> world;

    void Awake() override;
    void OnUpgradeStructures();

private:
    std::vector<engine::Subscription> subscriptions_;
};
