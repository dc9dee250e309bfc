#include "ui/Currency_Lerp_Helper.h"

#include "engine/Debug.h"
#include "park/GameDataController.h"
#include "save/PlayerSave.h"

GameDataController* Currency_Lerp_Helper::m_GameData() {
    if (!gameData_) gameData_ = GameDataController::Instance;
    return gameData_.get();
}

::PlayerSave* Currency_Lerp_Helper::m_PlayerSave() {
    if (!playerSave_ && m_GameData()) playerSave_ = m_GameData()->playerSave;
    return playerSave_;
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
            return SuperBigFloat(save->GetActiveBoosterMultiplier());
        default:
            return SuperBigFloat();
    }
}
