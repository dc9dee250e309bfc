/*
 * Totals the coins, gems and hearts of the daily offers that are due, shows them on a panel and
 * pays them on a continue tap. A spawned world and a debug event each lead through an inventory
 * check to Initialize, which keeps the totals and offer ids and raises hasReward_. OnContinueTap
 * then pays from those kept values, so the amounts shown are the amounts paid. hasReward_ ties the
 * steps together: a tap does nothing before Initialize has run, and a finished prewarm shows the
 * panel again while the flag is up.
 */
#include "rewards/DailyRewardPanel.h"

#include "rewards/UI_Coin_Fly_Effect.h"

#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "ui/DebugPanel.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

namespace {

// A total of zero hides its row and leaves the old text in place, where it is out of sight. Either
// reference may be unset.
void ShowTotal(const SuperBigFloat& total, const engine::Ref<engine::GameObject>& obj,
               const engine::Ref<engine::Text>& text) {
    const bool any = total.IsGreater(0.0f);
    if (obj && obj->activeSelf() != any) obj->SetActive(any);
    if (any && text) text->SetText(total.ToString());
}

}  // namespace

::PlayerSave* DailyRewardPanel::m_PlayerSave() {
    // An assigned store wins. The fallback is looked up on each call and can be null, which is why
    // the callers test the result.
    return playerSave ? playerSave : GameServices::Save();
}

::Database* DailyRewardPanel::m_Database() {
    return database ? database : GameServices::Design();
}

void DailyRewardPanel::Awake() {
    auto& s = subscriptions_;
    s.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
    s.push_back(DebugPanel::onIAPDailyRewardNextDay.Subscribe([this] { OnIAPDailyRewardNextDay(); }));
    // A delivery found at start is shown while the panel prewarm shows and then hides every
    // panel; one still waiting comes back once the prewarm is over.
    s.push_back(UI_Prewarm::onPrewarmCompleted.Subscribe([this] {
        if (hasReward_ && uiPanel) uiPanel->Show();
    }));
    for (const engine::Ref<engine::Button>& button : {btnContinue, btnContinueXButton}) {
        if (!button) continue;
        // Both buttons share one handler; the captured button tells it where the reward flights
        // should start.
        s.push_back(button->onClick.Subscribe([this, button] { OnContinueTap(button.get()); }));
    }
}

void DailyRewardPanel::OnWorldSpawned(World*) {
    ::PlayerSave* save = m_PlayerSave();
    if (save && save->data.dailyRewardInventory.IsHadDailyRewardToCollectToday(false)) Initialize();
}

void DailyRewardPanel::OnIAPDailyRewardNextDay() {
    ::PlayerSave* save = m_PlayerSave();
    // Passing true here is the only difference from the world spawn path.
    if (save && save->data.dailyRewardInventory.IsHadDailyRewardToCollectToday(true)) Initialize();
}

void DailyRewardPanel::Initialize() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::Log("DailyRewardPanel: no save store or design data");
        return;
    }
    // Initialize can run more than once on the same panel. Without this reset, a delivery of 100
    // coins would show and pay 200 the second time.
    softCurrencyReward = SuperBigFloat();
    hardCurrencyReward = SuperBigFloat();
    heartCurrencyReward = SuperBigFloat();
    DailyRewardInventory& inventory = save->data.dailyRewardInventory;
    // Kept until the tap, because Collected has to receive the same list that was totalled here.
    collectableUIDs_ = inventory.GetCollectableDailyRewardsUID();
    std::string days;
    for (const std::string& uid : collectableUIDs_) {
        const IAPContentData* row = db->data.iapData.GetIAPContentData(uid);
        // An offer gone from the catalogue is neither listed nor paid (its day still advances).
        if (!row) continue;
        const DailyRewardInventory::DailyRewardInventoryData* entry = inventory.GetData(uid);
        if (!entry) continue;
        if (!days.empty()) days += "\n";
        // The stored day counts from zero: day 0 with maxDay 30 reads "Day 1 of 30".
        days +=
            row->Name + ": Day " + std::to_string(entry->day + 1) + " of " + std::to_string(entry->maxDay);
        if (row->CoinReward > 0) softCurrencyReward.Add(SuperBigFloat(row->CoinReward), true);
        if (row->GemReward > 0) hardCurrencyReward.Add(SuperBigFloat(row->GemReward), true);
        if (row->HeartReward > 0) heartCurrencyReward.Add(SuperBigFloat(row->HeartReward), true);
    }
    ShowTotal(softCurrencyReward, objSoftCurrencyReward, txtSoftCurrencyReward);
    ShowTotal(hardCurrencyReward, objHardCurrencyReward, txtHardCurrencyReward);
    ShowTotal(heartCurrencyReward, objHeartCurrencyReward, txtHeartCurrencyReward);
    if (txtDayBig) txtDayBig->SetText(days);
    // Raised even when all the totals are zero; the tap then pays nothing but still marks the
    // offers collected and saves.
    hasReward_ = true;
    if (uiPanel) uiPanel->Show();
}

// Credits one currency and then announces its flight; a zero total does neither. The save is used
// unchecked, so the caller must have tested it first.
void DailyRewardPanel::Pay(const SuperBigFloat& total, CurrencyType type) {
    if (!total.IsGreater(0.0f)) return;
    ::PlayerSave* save = m_PlayerSave();
    switch (type) {
        case CurrencyType::soft:
            save->GiveMeSoftCurrency(total, true);
            break;
        case CurrencyType::hard:
            save->GiveMeHardCurrency(total, true);
            break;
        case CurrencyType::heart:
            save->GiveMeHeartCurrency(total, true);
            break;
        default:
            return;
    }
    onRewardSendPosition.Invoke(rewardPosition, total, type, false, 0);
}

void DailyRewardPanel::OnContinueTap(engine::Button* pressed) {
    // A second tap (the other button, or one before the panel has closed) pays nothing more.
    if (!hasReward_) return;
    ::PlayerSave* save = m_PlayerSave();
    // Leaving before the flag is cleared keeps the delivery collectable by a later tap.
    if (!save) {
        engine::Debug::Log("DailyRewardPanel: no save store");
        return;
    }
    // Cleared before the payments, so a tap raised from one of their event handlers finds nothing
    // left to pay.
    hasReward_ = false;
    // Reward flights start from a point on the screen: the pressed button's drawn centre.
    rewardPosition =
        pressed ? UI_Coin_Fly_Effect::ScreenPoint(*pressed) : UI_Coin_Fly_Effect::ScreenPoint(*this);
    // Pay sends rewardPosition with its event, so the position has to be set before this point.
    Pay(softCurrencyReward, CurrencyType::soft);
    Pay(hardCurrencyReward, CurrencyType::hard);
    Pay(heartCurrencyReward, CurrencyType::heart);
    save->data.dailyRewardInventory.Collected(collectableUIDs_);
    // Written with the payment, so neither a restart nor a kill pays this day again.
    save->Save(true);
    if (uiPanel) uiPanel->Hide();
}
