/*
 * Announces its rectangle when enabled and a null one when disabled, unless
 * isNotForChangeUIFlyPosition keeps it silent.
 */
#include "rewards/UI_Coin_Fly_Target.h"

#include "engine/RectTransform.h"

void UI_Coin_Fly_Target::OnEnable() {
    if (isNotForChangeUIFlyPosition) return;
    onUICoinFlyTargetActive.Invoke(currencyType, endPos.get(), this);
}

void UI_Coin_Fly_Target::OnDisable() {
    if (isNotForChangeUIFlyPosition) return;
    onUICoinFlyTargetActive.Invoke(currencyType, nullptr, this);
}
