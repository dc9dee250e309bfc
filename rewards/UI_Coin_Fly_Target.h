#pragma once
// A panel's own counter that takes the reward icons of its currency while it is shown:
// it announces its rectangle when it becomes active and withdraws it when it becomes
// inactive, and the effect of that currency flies there instead of to the main menu.

#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

namespace engine {
class RectTransform;
}
class Currency_Lerp;

class UI_Coin_Fly_Target : public engine::Component {
public:
    // The rectangle is null when the target withdraws.
    using OnUICoinFlyTargetActive =
        engine::StaticEvent<CurrencyType, engine::RectTransform*, UI_Coin_Fly_Target*>;
    static inline OnUICoinFlyTargetActive onUICoinFlyTargetActive{
        "UI_Coin_Fly_Target.onUICoinFlyTargetActive"};

    CurrencyType currencyType = CurrencyType::soft;
    engine::Ref<engine::RectTransform> endPos;
    engine::Ref<Currency_Lerp> currencyLerp;  // counts the icons that land here
    bool isNotForChangeUIFlyPosition = false;

    void OnEnable() override;
    void OnDisable() override;
};
