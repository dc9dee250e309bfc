#pragma once
// One balance on screen. A gain counts up over lerpTimer seconds along lerpCurve, a spend
// shows at once, and a count-up ends on the true balance when a balance source is set.
// Amounts above 1000 show in the short form, smaller ones as whole numbers, then postfix.

#include <string>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}
class Currency_Lerp_Helper;
class UI_Coin_Fly_Effect;

class Currency_Lerp : public engine::Component {
public:
    engine::Ref<UI_Coin_Fly_Effect> uiCoinFlyEffect;         // the flight that lands here, if any
    engine::Ref<Currency_Lerp_Helper> currency_Lerp_Helper;  // source of the true balance, if any
    CurrencyType currencyType = CurrencyType::soft;          // the balance this counter shows
    std::string postfix;
    engine::Ref<engine::Text> m_Text;
    float lerpTimer = 1;
    float currentLerpTimer = 0;
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::Constant(0, 1, 1);
    SuperBigFloat currentAmount;
    SuperBigFloat targetAmount;

    // Shows the amount and settles on it, with no count-up.
    void Initialize(const SuperBigFloat& amount);
    void Initialize(float amount);
    void UpdateText(const SuperBigFloat& amount);
    void UpdateText(float amount);

    // Stops the count-up, shows the amount (targetAmount when none is given) and settles on it.
    void ForceEndLerp();
    void ForceEndLerp(const SuperBigFloat& amount);
    // Stops the count-up and shows the float; the amounts stay.
    void ForceEndLerp(float amount);

    // A gain: a running count-up jumps to its end, then counts on to the new target while
    // the counter is shown.
    void Increase(const SuperBigFloat& amount);
    // A spend: amount is the new balance, shown at once.
    void Decrease(const SuperBigFloat& amount);

    // Landings of a reward flight on this counter: the first icon counts the reward up (twice
    // it when doubled), the last settles on the true balance.
    void OnFirstCoinArrived(const SuperBigFloat& amount, bool isDouble);
    void OnLastCoinArrived(const SuperBigFloat& amount, bool isDouble);

    // The flight whose landings this counter follows. Set once: a later effect is ignored.
    UI_Coin_Fly_Effect* UICoinFlyEffect() const;
    void SetUICoinFlyEffect(UI_Coin_Fly_Effect* effect);

    void Awake() override;
    void OnDestroy() override;

    bool IsCounting() const { return IsRoutineRunning(kCountUp); }

private:
    enum Slot { kCountUp };
    engine::Routine CountUp();
    void Show(const std::string& text);
    void FollowFlight();

    engine::Subscription firstArrived_, lastArrived_;
};
