/*
 * Turns an idle-earning event into an offer that is paid once. OnIdleEarning prices the amount,
 * fills the texts and raises hasOffer_; from then on the free button leads straight to GetReward,
 * while the ad button goes through a rewarded video and OnRewardedVideoWatched first. GetReward is
 * the common end of both paths: it drops the flag, pays, sends off the coin effect, saves and then
 * hides the panel. hasOffer_ is the one guard against a second payment, so each path tests it
 * before it pays.
 */
#include "ui/OfflinePanel.h"

#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/IdleEarn.h"
#include "rewards/CoinBoosterPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "store/AdManager.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

::PlayerSave* OfflinePanel::m_PlayerSave() {
    return GameServices::Save();
}

void OfflinePanel::Awake() {
    subscriptions_.push_back(IdleEarn::onIdleEarning.Subscribe(
        [this](const SuperBigFloat& amount, const std::string& timePass, const std::string& maxTime,
               float fill) { OnIdleEarning(amount, timePass, maxTime, fill); }));
    subscriptions_.push_back(CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe(
        [this](float multiplier) { OnCoinBoosterMultiplierValueChange(multiplier); }));
    // The start-up offer arrives while the panel prewarm shows and then hides every panel;
    // an offer still waiting comes back once the prewarm is over.
    subscriptions_.push_back(UI_Prewarm::onPrewarmCompleted.Subscribe([this] {
        if (hasOffer_ && uiPanel) uiPanel->Show();
    }));
    if (freeButton) subscriptions_.push_back(freeButton->onClick.Subscribe([this] { OnFreeTap(); }));
    if (watchAdsButton)
        subscriptions_.push_back(watchAdsButton->onClick.Subscribe([this] { OnWatchAdsTap(); }));
}

void OfflinePanel::OnIdleEarning(const SuperBigFloat& amount, const std::string& timePass,
                                 const std::string& maxTime, float fillAmount) {
    idleEarning = amount;
    // A multiplier of 0 means no booster has reported yet; multiplying by it would wipe out the
    // offer. With 250 earned and a multiplier of 2 the offer is 500. The multiplier is read only
    // here, so a later change leaves an offer already shown as it is.
    if (softCurrencyMultiplier > 0) idleEarning = amount.Multiply(softCurrencyMultiplier);
    // Exactly 1000 is not greater than 1000 and still takes the "f0" form.
    if (earningText)
        earningText->SetText(idleEarning.IsGreater(1000.0f) ? idleEarning.ToString()
                                                            : idleEarning.ToString("f0"));
    if (timePassedText) timePassedText->SetText(timePass);
    if (maxMinText) maxMinText->SetText(maxTime);
    if (maxMinFill) maxMinFill->SetFillAmount(fillAmount);
    hasOffer_ = true;
    if (uiPanel) uiPanel->Show();
}

void OfflinePanel::OnFreeTap() {
    GetReward(false);
}

void OfflinePanel::OnWatchAdsTap() {
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("OfflinePanel: no ad manager");
        return;
    }
    // The answer may come after the panel is gone (a scene reload during the video).
    engine::Ref<OfflinePanel> self(this);
    ads->ShowRewardedVideo([self](bool isSuccess) {
        if (OfflinePanel* panel = self.get()) panel->OnRewardedVideoWatched(isSuccess);
    });
}

void OfflinePanel::OnRewardedVideoWatched(bool isSuccess) {
    if (!isSuccess) return;
    ::PlayerSave* save = m_PlayerSave();
    // Collected by the plain button while the video played: it is not paid again.
    if (!save || !hasOffer_) return;
    // The first half of the doubled reward; GetReward pays the same amount again, so an offer of
    // 500 brings 1000. The hasOffer_ test has to come before this line, because the one in
    // GetReward would be too late to hold back this half.
    save->GiveMeSoftCurrency(idleEarning, true);
    GetReward(true);
}

void OfflinePanel::GetReward(bool isDouble) {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("OfflinePanel: no save store");
        return;
    }
    // A second tap before the panel has closed pays nothing more.
    if (!hasOffer_) return;
    // Dropped before the payment and the event, so a listener that leads back here finds no offer.
    hasOffer_ = false;
    save->GiveMeSoftCurrency(idleEarning, true);
    // An offer of zero sends no coins but is still closed and saved below.
    if (idleEarning.IsGreater(0.0f)) {
        engine::Button* pressed = isDouble ? watchAdsButton.get() : freeButton.get();
        glm::vec3 pos =
            pressed ? UI_Coin_Fly_Effect::ScreenPoint(*pressed) : UI_Coin_Fly_Effect::ScreenPoint(*this);
        onRewardSendPosition.Invoke(pos, idleEarning, CurrencyType::soft, isDouble, 0);
    }
    // Both fields change before Save is called, so that they belong to the state being saved.
    save->data.dtOnQuit.clear();
    save->isCollectedOfflineIdleEarn = true;
    // The callback holds its own reference to the UI panel instead of `this`, so it does not
    // depend on this component still existing when the save reports back.
    engine::Ref<UI_Panel> panel = uiPanel;
    save->Save(true, [panel] {
        if (panel) panel->Hide();
    });
}
