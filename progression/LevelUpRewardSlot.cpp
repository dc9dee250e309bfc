#include "progression/LevelUpRewardSlot.h"

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"

void LevelUpRewardSlot::SetData(const std::string& sprite, bool isAmount, float amount,
                                const std::string& name) {
    if (amount > 0 && amountText) amountText->text = engine::NumberText::Format(amount, "f0");
    Show(sprite, isAmount, name);
}

void LevelUpRewardSlot::SetData(const std::string& sprite, bool isAmount, const std::string& amount,
                                const std::string& name) {
    if (amountText) amountText->text = amount;
    Show(sprite, isAmount, name);
}

void LevelUpRewardSlot::Show(const std::string& sprite, bool isAmount, const std::string& name) {
    if (icon && !sprite.empty()) icon->sprite = sprite;
    if (iconShadow && icon) iconShadow->sprite = icon->sprite;
    if (nameText) nameText->text = name;
    if (objNew) objNew->SetActive(!isAmount);
    if (objAmount) objAmount->SetActive(isAmount);
    gameObject()->SetActive(true);
    if (wrapper) wrapper->SetActive(true);
}

void LevelUpRewardSlot::TurnOff() {
    gameObject()->SetActive(false);
    if (wrapper) wrapper->SetActive(false);
}

bool LevelUpRewardSlot::IsOn() const {
    return gameObject()->activeSelf();
}
