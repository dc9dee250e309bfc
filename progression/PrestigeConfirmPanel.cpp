#include "progression/PrestigeConfirmPanel.h"

#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "progression/ExperiencePanel.h"
#include "save/PlayerSave.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradePanel.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

::PlayerSave* PrestigeConfirmPanel::m_PlayerSave() {
    return GameServices::Save();
}

::Database* PrestigeConfirmPanel::m_Database() {
    return GameServices::Design();
}

std::string PrestigeConfirmPanel::MultiplierText(float multiplier) {
    return engine::NumberText::Format(multiplier, "f0") + "x";
}

std::string PrestigeConfirmPanel::PriceText(const SuperBigFloat& price) {
    if (price.IsGreater(1000.0f)) return price.ToString();
    return engine::NumberText::Format(SuperBigFloat::ToFloat(price), "f0");
}

void PrestigeConfirmPanel::Awake() {
    subscriptions_.push_back(ExperiencePanel::onPrestigeReady.Subscribe(
        [this](const SuperBigFloat& r, const SuperBigFloat& s, const SuperBigFloat& h, bool ready,
               const std::string& target) { OnPrestigeReady(r, s, h, ready, target); }));
    subscriptions_.push_back(UpgradePanel::onShowConfirmPrestige.Subscribe(
        [this](const SuperBigFloat& r, const SuperBigFloat& s, const SuperBigFloat& h,
               const SuperBigFloat& price) { OnShowConfirmPrestige(r, s, h, price); }));
    if (confirmButton)
        subscriptions_.push_back(confirmButton->onClick.Subscribe([this] { OnConfirmButtonTap(); }));
}

void PrestigeConfirmPanel::OnDestroy() {
    subscriptions_.clear();
}

void PrestigeConfirmPanel::OnPrestigeReady(const SuperBigFloat& reward, const SuperBigFloat& softReward,
                                           const SuperBigFloat& hardReward, bool, const std::string&) {
    prestigeReward = reward;
    softCurrencyReward = softReward;
    hardCurrencyReward = hardReward;
}

void PrestigeConfirmPanel::OnShowConfirmPrestige(const SuperBigFloat&, const SuperBigFloat&,
                                                 const SuperBigFloat&, const SuperBigFloat& price) {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::LogError("PrestigeConfirmPanel: no save or design data");
        return;
    }
    const PrestigeData& prestige = db->data.prestigeData;
    const int n = save->data.prestigeCount;
    const PrestigeLevelData::Data* next = prestige.GetPrestigeData(n);
    if (n < 0 || !next) return;
    const float current = n == 0 ? 1.0f : prestige.GetPrestigeData(n - 1)->ticketMultiplier;

    prestigePrice = price;
    SetText(softCurrencyText, db->data.softCurrencyData.displayName);
    SetText(hardCurrencyText, db->data.hardCurrencyData.displayName);
    SetText(prestigeCurrencyText, db->data.prestigeCurrencyData.displayName);
    SetText(currentTicketPriceMultiplierText, MultiplierText(current));
    SetText(nextTicketPriceMultiplierText, MultiplierText(next->ticketMultiplier));
    SetText(prestigeRewardText, engine::NumberText::Format(next->rewardVar_1, "f0"));
    if (prestigeCurrencyIcon && !db->data.prestigeCurrencyData.icon.empty())
        prestigeCurrencyIcon->sprite = db->data.prestigeCurrencyData.icon;
    for (const auto* line : {&objSoftCurrencyReward, &objHardCurrencyReward}) {
        if (*line) (*line)->SetActive(false);
    }
    for (const auto& text : prestigePriceText) SetText(text, PriceText(prestigePrice));

    const bool enough = save->data.softCurrency.IsGreaterOrEqual(prestigePrice);
    if (objEnough) objEnough->SetActive(enough);
    if (objNotEnough) objNotEnough->SetActive(!enough);
    if (uiPanel) uiPanel->Show();
}

void PrestigeConfirmPanel::OnConfirmButtonTap() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::LogError("PrestigeConfirmPanel: no save or design data");
        return;
    }
    if (!db->data.prestigeData.GetPrestigeData(save->data.prestigeCount)) {
        engine::Debug::Log("Max prestige level");
        return;
    }
    save->data.isShowPrestigeSuccessful = true;
    // The balance may have dropped since the panel opened: no prestige without the price.
    if (!save->data.softCurrency.Spend(prestigePrice)) {
        save->data.isShowPrestigeSuccessful = false;
        engine::Debug::Log("PrestigeConfirmPanel >> Soft Currency Not enough");
        if (objEnough) objEnough->SetActive(false);
        if (objNotEnough) objNotEnough->SetActive(true);
        return;
    }
    save->Prestige(prestigeReward, softCurrencyReward, hardCurrencyReward);
    onPrestige.Invoke(prestigeReward, softCurrencyReward, hardCurrencyReward);
}
