#pragma once
// Tells a counter the true balance of a currency, for a count-up to settle on.

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameDataController;
class PlayerSave;

class Currency_Lerp_Helper : public engine::Component {
public:
    // soft, hard, prestige, heart: the wallet's balance; iapCoinBooster: the running coin-booster
    // multiplier; any other kind: 0. The amount is a copy: counters only read it.
    SuperBigFloat GetLastestCurrency(CurrencyType currencyType);

    ::PlayerSave* m_PlayerSave();
    GameDataController* m_GameData();

private:
};
