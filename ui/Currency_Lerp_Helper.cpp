/*
 * Looks up the current save on each call and returns a copy of the balance asked for, or zero when
 * there is no save or the kind has no case here. Counters call it when a count-up ends and when a
 * flight's last coin lands.
 */
#include "ui/Currency_Lerp_Helper.h"

#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "save/PlayerSave.h"

GameDataController* Currency_Lerp_Helper::m_GameData() {
    return GameServices::Owner();
}

::PlayerSave* Currency_Lerp_Helper::m_PlayerSave() {
    return GameServices::Save();
}

SuperBigFloat Currency_Lerp_Helper::GetLastestCurrency(CurrencyType currencyType) {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("Currency_Lerp_Helper: no save store");
        return SuperBigFloat();
    }
    switch (currencyType) {
        case CurrencyType::soft:
            return save->data.softCurrency;
        case CurrencyType::hard:
            return save->data.hardCurrency;
        case CurrencyType::prestige:
            return save->data.prestigeCurrency;
        case CurrencyType::heart:
            return save->data.heartCurrency;
        case CurrencyType::iapCoinBooster:
            // Wrapped as a big number so that it fits the same return type as the balances.
            return SuperBigFloat(save->GetActiveBoosterMultiplier());
        default:
            return SuperBigFloat();
    }
}
