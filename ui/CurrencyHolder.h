#pragma once
// The main menu's five counters driven by the wallet: a gain counts up, a spend shows at
// once, and whenever the menu is shown they settle on the balances and the running
// coin-booster multiplier.

#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class Currency_Lerp;
class PlayerSave;

class CurrencyHolder : public engine::Component {
public:
    engine::Ref<Currency_Lerp> softCurrency;
    engine::Ref<Currency_Lerp> hardCurrency;
    engine::Ref<Currency_Lerp> prestigeCurrency;
    engine::Ref<Currency_Lerp> heartCurrency;
    engine::Ref<Currency_Lerp> iapCoinBoosterCurrency;

    ::PlayerSave* m_PlayerSave();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The coin-booster panel's multiplier changed.
    void OnCoinBoosterMultiplierChange(float multiplier);

private:
    void SettleAll();
    static void OnBalanceChange(const engine::Ref<Currency_Lerp>& counter, SuperBigFloat& currency,
                                const SuperBigFloat& changeAmount, SuperBigFloat::MathType mathType);

    std::vector<engine::Subscription> subscriptions_;
};
