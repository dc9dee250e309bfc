#pragma once
// One reward line of the level-up panel: a new ride (with the "new" badge) or an amount
// of a currency.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelUpRewardSlot : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconShadow;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> objNew;     // the "new" badge
    engine::Ref<engine::GameObject> objAmount;  // the amount group
    engine::Ref<engine::GameObject> wrapper;

    // An empty sprite keeps the icon. The amount text is written only when amount > 0.
    void SetData(const std::string& sprite, bool isAmount, float amount, const std::string& name);
    void SetData(const std::string& sprite, bool isAmount, const std::string& amount,
                 const std::string& name);
    void TurnOff();
    bool IsOn() const;

private:
    void Show(const std::string& sprite, bool isAmount, const std::string& name);
};
