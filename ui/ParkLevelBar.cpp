/*
 * Keeps the level display in step with events from the experience panel and the boosters. Awake
 * subscribes to them, and each experience change then redraws label, text, bar and level-full
 * button in RefreshEXPVisual. The bar keeps no level state of its own: what it shows comes from
 * the Experience passed with the event.
 */
#include "ui/ParkLevelBar.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/Experience.h"
#include "progression/ExperiencePanel.h"
#include "rewards/BoostWidget.h"
#include "rewards/Booster.h"

namespace {

void Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

void ParkLevelBar::Awake() {
    subscriptions_.push_back(ExperiencePanel::onEXPChanged.Subscribe(
        [this](float exp, Experience* e) { RefreshEXPVisual(exp, e); }));
    subscriptions_.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe(
        [this](bool isWatchAds) { OnLevelUpButtonTap(isWatchAds); }));
    subscriptions_.push_back(Booster::onBoostStructureEvent.Subscribe(
        [this](float m, bool on, float t) { OnBoosterEvent(m, on, t); }));
    if (parkLevelFullButton && expPanel) {
        // expPanel is tested again at the tap, as the panel may have gone since the subscription
        // was made.
        subscriptions_.push_back(parkLevelFullButton->onClick.Subscribe([this] {
            if (expPanel) expPanel->OnParkLevelFullButtonTap();
        }));
    }
    Show(parkLevelFullButton, false);
    if (parkLevelUpBoostWidget) parkLevelUpBoostWidget->Initialize();
}

void ParkLevelBar::OnDestroy() {
    // The handlers capture `this`, so they must not outlive the component.
    subscriptions_.clear();
}

void ParkLevelBar::RefreshEXPVisual(float, Experience* experience) {
    // Hidden first and shown again only at the end, so a null experience or a last level leaves no
    // stale button behind.
    Show(parkLevelFullButton, false);
    if (!experience) return;
    const ExperienceLevelData* next = experience->GetNextLevel();
    if (parkLevelText) parkLevelText->text = experience->CurrentLevel().Label();
    if (parkExpText) {
        // With 40 of 100 experience this reads "40/100 EXP", given plain number formatting.
        // Without a next level there is nothing to count towards.
        parkExpText->text =
            next ? experience->CurrentExp().ToString() + "/" + next->experienceNeeded.ToString() + " EXP"
                 : "MAX";
    }
    const float fill = experience->GetCurrentEXPFillAmount();
    if (expFill) expFill->SetFillAmount(fill);
    // A full bar alone is not enough: at the last level there is nothing to level up to.
    if (fill >= 1 && next) Show(parkLevelFullButton, true);
}

void ParkLevelBar::OnLevelUpButtonTap(bool) {
    Show(parkLevelFullButton, false);
}

void ParkLevelBar::OnBoosterEvent(float, bool isOn, float boostTimer) {
    // An event that switches a booster off is ignored; it does not stop a countdown already
    // started.
    if (!isOn || !parkLevelUpBoostWidget) return;
    parkLevelUpBoostWidget->StartCountDown(boostTimer);
}
