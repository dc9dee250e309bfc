#include "progression/PrestigeSuccessfulPanel.h"

#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "progression/PrestigeConfirmPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

::PlayerSave* PrestigeSuccessfulPanel::m_PlayerSave() {
    return GameServices::Save();
}

::Database* PrestigeSuccessfulPanel::m_Database() {
    return GameServices::Design();
}

void PrestigeSuccessfulPanel::Awake() {
    worldSpawned_ = GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); });
    if (continueButton) continueTap_ = continueButton->onClick.Subscribe([this] { OnContinueButtonTap(); });
}

void PrestigeSuccessfulPanel::OnDestroy() {
    worldSpawned_.Reset();
    continueTap_.Reset();
}

void PrestigeSuccessfulPanel::OnWorldSpawned(World*) {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::LogError("PrestigeSuccessfulPanel: no save or design data");
        return;
    }
    const int done = save->data.prestigeCount - 1;  // the prestige level just reached
    const PrestigeData& prestige = db->data.prestigeData;
    if (!save->data.isShowPrestigeSuccessful || done < 0 || done >= prestige.RowCount()) return;
    const float current = done == 0 ? 1.0f : prestige.GetPrestigeData(done - 1)->ticketMultiplier;
    const PrestigeLevelData::Data* row = prestige.GetPrestigeData(done);
    if (currentTicketPriceMultiplierText)
        currentTicketPriceMultiplierText->text = PrestigeConfirmPanel::MultiplierText(current);
    if (nextTicketPriceMultiplierText)
        nextTicketPriceMultiplierText->text = PrestigeConfirmPanel::MultiplierText(row->ticketMultiplier);
    if (prestigeRewardText) prestigeRewardText->text = engine::NumberText::Format(row->rewardVar_1, "f0");
    if (prestigeCurrencyIcon && !db->data.prestigeCurrencyData.icon.empty())
        prestigeCurrencyIcon->sprite = db->data.prestigeCurrencyData.icon;
    StartRoutine(kShow, ShowAfterPrewarm());
}

engine::Routine PrestigeSuccessfulPanel::ShowAfterPrewarm() {
    // The prewarm starts from the same world-spawned event, possibly after this handler.
    co_await engine::NextFrame{};
    while (UI_Prewarm::isPrewarming.get()) {
        co_await engine::NextFrame{};
    }
    if (uiPanel) uiPanel->Show();
}

void PrestigeSuccessfulPanel::OnContinueButtonTap() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::LogError("PrestigeSuccessfulPanel: no save or design data");
        return;
    }
    // The tickets are granted once per prestige, however often continue is reached.
    if (!save->data.isShowPrestigeSuccessful) {
        if (uiPanel) uiPanel->Hide();
        return;
    }
    const PrestigeLevelData::Data* row = db->data.prestigeData.GetPrestigeData(save->data.prestigeCount - 1);
    if (save->data.prestigeCount < 1 || !row) {
        engine::Debug::LogError("PrestigeSuccessfulPanel: no prestige row for prestige " +
                                std::to_string(save->data.prestigeCount));
        if (uiPanel) uiPanel->Hide();
        return;
    }
    const SuperBigFloat tickets(row->rewardVar_1, 0);
    save->GiveMePrestigeCurrency(tickets);
    save->data.isShowPrestigeSuccessful = false;
    save->Save();
    if (uiPanel) uiPanel->Hide();
    const glm::vec3 from = continueButton ? UI_Coin_Fly_Effect::ScreenPoint(*continueButton)
                                          : UI_Coin_Fly_Effect::ScreenPoint(*this);
    onRewardSendPosition.Invoke(from, tickets, CurrencyType::prestige, false, 0);
}
