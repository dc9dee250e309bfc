/*
 * Links the balances in the save to their counters on screen. Awake subscribes to four balances
 * and to the booster multiplier, and OnBalanceChange then turns each change into a call on the
 * matching counter. OnEnable sets the counters straight from the save. The save is looked up
 * afresh on each use, so no pointer to it is kept between calls.
 */
#include "ui/CurrencyHolder.h"

#include <string>
#include <utility>

#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "rewards/CoinBoosterPanel.h"
#include "save/PlayerSave.h"
#include "ui/Currency_Lerp.h"

::PlayerSave* CurrencyHolder::m_PlayerSave() {
    return GameServices::Save();
}

void CurrencyHolder::Awake() {
    const std::pair<const char*, const engine::Ref<Currency_Lerp>*> counters[] = {
        {"softCurrency", &softCurrency},
        {"hardCurrency", &hardCurrency},
        {"prestigeCurrency", &prestigeCurrency},
        {"heartCurrency", &heartCurrency},
        {"iapCoinBoosterCurrency", &iapCoinBoosterCurrency}};
    for (const auto& [field, counter] : counters) {
        // A missing counter is only logged, since later uses check the reference first.
        if (!*counter) engine::Debug::Log(std::string("CurrencyHolder: ") + field + " counter missing");
    }
    // Subscribed before the save check, so booster changes are heard even when Awake finds no
    // save.
    subscriptions_.push_back(CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe(
        [this](float multiplier) { OnCoinBoosterMultiplierChange(multiplier); }));
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("CurrencyHolder: no save store");
        return;
    }
    // The handler keeps a pointer to the member, not the counter it holds now, so a counter
    // assigned later still gets the changes.
    auto follow = [this](Currency& balance, engine::Ref<Currency_Lerp> CurrencyHolder::*counter) {
        subscriptions_.push_back(balance.onChangeValue.Subscribe(
            [this, counter](SuperBigFloat& currency, const SuperBigFloat& change,
                            SuperBigFloat::MathType type) {
                OnBalanceChange(this->*counter, currency, change, type);
            }));
    };
    follow(save->data.softCurrency, &CurrencyHolder::softCurrency);
    follow(save->data.hardCurrency, &CurrencyHolder::hardCurrency);
    follow(save->data.prestigeCurrency, &CurrencyHolder::prestigeCurrency);
    follow(save->data.heartCurrency, &CurrencyHolder::heartCurrency);
}

void CurrencyHolder::OnEnable() {
    // A gain that comes while a counter is hidden moves its target but not its text, so the text
    // has to catch up here.
    SettleAll();
}

void CurrencyHolder::OnDestroy() {
    // The handlers capture this, so they must not outlive the object.
    subscriptions_.clear();
}

void CurrencyHolder::SettleAll() {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) return;
    const auto settle = [](const engine::Ref<Currency_Lerp>& counter, const SuperBigFloat& balance) {
        if (counter) counter->ForceEndLerp(balance);
    };
    settle(softCurrency, save->data.softCurrency);
    settle(hardCurrency, save->data.hardCurrency);
    settle(prestigeCurrency, save->data.prestigeCurrency);
    settle(heartCurrency, save->data.heartCurrency);
    OnCoinBoosterMultiplierChange(save->GetActiveBoosterMultiplier());
}

// The argument is ignored: the multiplier is read from the save, so the event and SettleAll show
// the same figure.
void CurrencyHolder::OnCoinBoosterMultiplierChange(float) {
    ::PlayerSave* save = m_PlayerSave();
    if (!save || !iapCoinBoosterCurrency) return;
    iapCoinBoosterCurrency->ForceEndLerp(save->GetActiveBoosterMultiplier());
}

void CurrencyHolder::OnBalanceChange(const engine::Ref<Currency_Lerp>& counter, SuperBigFloat& currency,
                                     const SuperBigFloat& changeAmount, SuperBigFloat::MathType mathType) {
    if (!counter) return;
    // The two calls take different amounts: a spend of 30 out of 100 passes the new balance, 70,
    // while a gain of 30 passes the 30. Other math types leave the counter alone.
    if (mathType == SuperBigFloat::MathType::minus) {
        counter->Decrease(currency);
    } else if (mathType == SuperBigFloat::MathType::plus) {
        counter->Increase(changeAmount);
    }
}
