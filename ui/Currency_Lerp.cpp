/*
 * Shows one amount as text and moves it from currentAmount towards targetAmount. Increase finishes
 * a running count, raises the target and starts CountUp, which steps currentAmount each frame;
 * Decrease and ForceEndLerp stop the count and jump. With a coin flight attached, its first
 * arrival goes to Increase and its last one settles the display.
 */
#include "ui/Currency_Lerp.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "ui/Currency_Lerp_Helper.h"

void Currency_Lerp::Awake() {
    FollowFlight();
}

void Currency_Lerp::OnDestroy() {
    firstArrived_.Reset();
    lastArrived_.Reset();
}

UI_Coin_Fly_Effect* Currency_Lerp::UICoinFlyEffect() const {
    return uiCoinFlyEffect.get();
}

void Currency_Lerp::SetUICoinFlyEffect(UI_Coin_Fly_Effect* effect) {
    if (uiCoinFlyEffect || !effect) return;
    uiCoinFlyEffect = effect;
    FollowFlight();
}

void Currency_Lerp::FollowFlight() {
    UI_Coin_Fly_Effect* effect = uiCoinFlyEffect.get();
    // Awake and SetUICoinFlyEffect both come here, so this check keeps the landings from being
    // subscribed twice.
    if (!effect || firstArrived_.active()) return;
    firstArrived_ = effect->onFirstUICoinFlyEffectArrived.Subscribe(
        [this](const SuperBigFloat& amount, bool isDouble) { OnFirstCoinArrived(amount, isDouble); });
    lastArrived_ = effect->onLastUICoinFlyEffectArrived.Subscribe(
        [this](const SuperBigFloat& amount, bool isDouble) { OnLastCoinArrived(amount, isDouble); });
}

void Currency_Lerp::Initialize(const SuperBigFloat& amount) {
    ForceEndLerp(amount);
}

void Currency_Lerp::Initialize(float amount) {
    StopRoutine(kCountUp);
    currentAmount = SuperBigFloat(amount);
    // Unlike ForceEndLerp(float), this sets both amounts as well, so a later gain counts on from
    // the value shown.
    targetAmount = currentAmount;
    UpdateText(amount);
}

void Currency_Lerp::UpdateText(const SuperBigFloat& amount) {
    Show((amount.IsGreater(1000.0f) ? amount.ToString() : amount.ToString("f0")) + postfix);
}

void Currency_Lerp::UpdateText(float amount) {
    // Exactly 1000 still shows as a whole number.
    Show((amount > 1000 ? engine::NumberText::Default(amount) : engine::NumberText::Format(amount, "f0")) +
         postfix);
}

void Currency_Lerp::Show(const std::string& text) {
    if (!m_Text) {
        engine::Debug::Log("Currency_Lerp: " + gameObject()->name() + " has no text display");
        return;
    }
    if (m_Text->text != text) m_Text->text = text;
}

void Currency_Lerp::ForceEndLerp() {
    ForceEndLerp(targetAmount);
}

void Currency_Lerp::ForceEndLerp(const SuperBigFloat& amount) {
    StopRoutine(kCountUp);
    const SuperBigFloat settled = amount;  // amount may be one of our own fields
    UpdateText(settled);
    currentAmount = settled;
    targetAmount = settled;
}

void Currency_Lerp::ForceEndLerp(float amount) {
    StopRoutine(kCountUp);
    UpdateText(amount);
}

void Currency_Lerp::Increase(const SuperBigFloat& amount) {
    // Copied first, because amount may refer to currentAmount, which ForceEndLerp overwrites.
    const SuperBigFloat gain = amount;
    // If a count is on its way to 150 and 20 more comes in, the display jumps to 150 and then
    // counts to 170.
    ForceEndLerp();
    targetAmount = targetAmount.Plus(gain);
    // While hidden, only the target moves; the text waits for the next settle.
    if (gameObject()->activeInHierarchy()) StartRoutine(kCountUp, CountUp());
}

void Currency_Lerp::Decrease(const SuperBigFloat& amount) {
    targetAmount = amount;
    ForceEndLerp();
}

void Currency_Lerp::OnFirstCoinArrived(const SuperBigFloat& amount, bool isDouble) {
    Increase(isDouble ? amount.Multiply(2.0f) : amount);
}

void Currency_Lerp::OnLastCoinArrived(const SuperBigFloat&, bool) {
    if (currency_Lerp_Helper) {
        ForceEndLerp(currency_Lerp_Helper->GetLastestCurrency(currencyType));
    } else {
        ForceEndLerp();
    }
}

engine::Routine Currency_Lerp::CountUp() {
    currentLerpTimer = 0;
    // A lerpTimer of 0 or less skips the loop and settles at once.
    while (currentLerpTimer < lerpTimer) {
        const float dt = engine::Time::deltaTime();
        const float t = (currentLerpTimer + dt) / lerpTimer;
        currentLerpTimer += dt;
        // The step in big-number arithmetic: as floats, amounts past about 3.4e38 would be
        // infinite and the counter would show nonsense until the end.
        const SuperBigFloat remaining = targetAmount.Minus(currentAmount);
        // Each step covers a share of what is still left. With a curve value of 1, lerpTimer 1 and
        // dt 0.1, a gap of 100 shrinks to 90 and then 81, so it takes the settle after the loop to
        // land on the final amount.
        currentAmount = currentAmount.Plus(remaining.Multiply(lerpCurve.Evaluate(t) * dt / lerpTimer));
        UpdateText(currentAmount);
        co_await engine::NextFrame{};
    }
    if (currency_Lerp_Helper) {
        ForceEndLerp(currency_Lerp_Helper->GetLastestCurrency(currencyType));
    } else {
        ForceEndLerp();
    }
}
