#pragma once
// One line of an offer: a reward (icon, name, description, amount) or a plain text, with the
// coin-booster tier mark for a booster line.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class IAPAdditionalDescription : public engine::Component {
public:
    // Scene references; absent parts are skipped.
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::GameObject> objActive;
    engine::Ref<engine::GameObject> objInactive;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> objRewardAmount;
    engine::Ref<engine::Text> txtRewardAmount;
    std::vector<engine::Ref<engine::Text>> txtCoinBoosterMultiplier;
    std::vector<engine::Ref<engine::GameObject>> objsCoinBoosterTier;

    // A text line of the shop list: an empty text hides the line.
    void Initialize(const std::string& text, const std::string& icon = "");
    // A reward line of the offer panel.
    void Initialize(const std::string& name, const std::string& description, bool isAmount,
                    const std::string& amount, const std::string& icon);
    // The booster mark in place of the icon: tier 0, 1 or 2 and the multiplier.
    void ShowCoinBooster(int tier, float multiplier);
    void TurnOff();
    bool IsShow() const;

private:
    void HideTiers();
};
