#pragma once
// The widget tree the chest panel and the emoji panel share, inside a panel's body:
// "promptObj" (the four reward icons "rewards/<kind>" with their texts, the description
// "txtDescription", "freeObj/freeButton" and "watchAdsObj/watchAdsButton") and
// "collectObj" (the same icons under "rewardsCollect/<kind>", "continueCollectButton" and
// "xCollectButton"). The body's close button belongs to the prompt.

#include <string>

#include "scenes/UIBuild.h"

namespace engine {
class Transform;
}
class RewardOrderPanel;

class RewardOrderPanelBuilder {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 600;

    // Lays the parts out under the panel's body and wires them to `panel`.
    static void Build(const uibuild::PanelParts& parts, RewardOrderPanel& panel,
                      const std::string& freeLabel);
    // The prompt's part where a panel adds buttons of its own.
    static engine::Transform* Prompt(const uibuild::PanelParts& parts);
};
