/*
 * Fills one ride card and carries out its taps. Initialize stores the ride and its record, binds
 * the handlers and works out the lock state, then RefreshDataToShow picks the style and, for a
 * card that can be paid for, keeps the price in costToBuy. OnClickUpgradeButton spends that stored
 * price and either raises the level or completes a purchase. The tap does not work the price out
 * again, so a refresh has to follow a change of level or price before the next tap.
 */
#include "ui/UpgradeButton.h"

#include "ui/UpgradePanel.h"

#include <cmath>
#include <cstdlib>

#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/IAPContentData.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/ParticleSystem.h"
#include "engine/Record.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "rewards/SkinsPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (part) part->SetActive(on);
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& parts, bool on) {
    for (const auto& part : parts) Show(part, on);
}

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Set(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value) {
    for (const auto& text : texts) Set(text, value);
}

// Prices: the short form above 1000, whole numbers up to it.
std::string PriceText(const SuperBigFloat& price) {
    return price.IsGreater(1000.0f) ? price.ToString() : price.ToString("f0");
}

std::string Number(float value, const char* format = "") {
    return engine::NumberText::Format(value, format);
}

}  // namespace

const char* UpgradeButton::ToString(Style s) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(s);
    // The empty case returns a literal, so callers get a valid string whatever the view points to.
    return name.empty() ? "" : name.data();
}

// Binds the card to a ride and can be called again for another one. The record is stored before
// IsPremium and the currency icons need it, and the lock state is set before the refresh that
// reads it.
void UpgradeButton::Initialize(Structures* ride, bool readyToBuy, bool isForceUnlock) {
    structures = ride;
    structuresData = ride ? ride->structuresData : nullptr;
    isReadyToBuy = readyToBuy;
    // The pointers are already stored at this point, so a missing ride or record also makes later
    // refreshes and taps return early.
    if (!ride || !structuresData) {
        engine::Debug::Log("UpgradeButton: no ride or design record to show");
        return;
    }
    GameDataController* gdc = GameServices::Owner();
    if (gdc && gdc->database && IsPremium())
        SetIAPContentData(gdc->Database().GetIAPContentDataLinkStructures(structuresData->uniqueID));
    const bool gems = structuresData->IsHardCurrencyCost();
    Show(objsHardCurrencyIcon, gems);
    Show(objsSoftCurrencyIcon, !gems);

    // Emptied before binding again, so a second Initialize does not stack handlers and make one
    // tap act twice.
    subscriptions_.clear();
    // A rapid-tap card gets no click handler here, because its holding path reaches the same code
    // through IsCanUpgrade.
    if (!isRapidTap && upgradeButton)
        subscriptions_.push_back(upgradeButton->onClick.Subscribe([this] { OnClickUpgradeButton(); }));
    if (btnRepair) subscriptions_.push_back(btnRepair->onClick.Subscribe([this] { OnRepairButtonTap(); }));
    if (expGainSlider) {
        subscriptions_.push_back(expGainSlider->onValueChanged.Subscribe([this](float) {
            // Plays on the first slider change after an upgrade made from this card; clearing the
            // flag keeps later changes quiet.
            if (isPlayParticle && expGainParticle) expGainParticle->Play();
            isPlayParticle = false;
        }));
    }
    // The skin view may change prices and seats; the card catches up when it closes.
    subscriptions_.push_back(SkinsPanel::onPause.Subscribe([this](bool isPause) {
        if (!isPause) RefreshDataToShow();
    }));

    unlockAtLv = structuresData->unlockAtLv;
    // A ride that is still locked counts as unlocked for the card when it is offered for sale or
    // forced open. With IsLock() true and readyToBuy true, isLock is false and the refresh chooses
    // the buy style.
    isLock = ride->IsLock() && !isReadyToBuy && !isForceUnlock;
    RefreshDataToShow();
    if (structuresImage) structuresImage->sprite = structuresData->icon;
}

bool UpgradeButton::IsPremium() const {
    GameDataController* gdc = GameServices::Owner();
    return gdc && structuresData && gdc->IsStructuresIsIAP(structuresData->uniqueID);
}

// Needs structuresData to be set. The result refers into the row itself, so it must not outlive
// that row.
const SuperBigFloat& UpgradeButton::PriceOf(const StructureLevelData& row) const {
    return structuresData->IsHardCurrencyCost() ? row.upgradeCostHardCurrency : row.upgradeCostSoftCurrency;
}

bool UpgradeButton::CanPay(const SuperBigFloat& price) const {
    ::PlayerSave* save = GameServices::Save();
    if (!save) return false;
    const Currency& wallet =
        structuresData->IsHardCurrencyCost() ? save->data.hardCurrency : save->data.softCurrency;
    // A balance equal to the price is enough.
    return wallet.IsGreaterOrEqual(price);
}

void UpgradeButton::ShowLocked(bool locked, bool premium) {
    Show(objsLockedDisplay, locked);
    Show(objsSpecial, premium);
}

// At most one of the two parts is on: (true, false) shows the cannot part, and show = false hides
// both whatever can says.
void UpgradeButton::ShowCanCannot(bool show, bool can) {
    Show(canUpgradeDisplay, show && can);
    Show(cannotUpgradeDisplay, show && !can);
}

void UpgradeButton::SetRewardTexts(const std::string& text) {
    Set(rewardText, text);
}

void UpgradeButton::SetCostTexts(const std::string& text) {
    Set(upgradeCost, text);
}

// Blanks the gains that an earlier upgrade style may have left on the card, since the top level
// has no next row to compare with.
void UpgradeButton::ClearGains() {
    for (auto* gain : {&durationTextAddition, &ticketPriceTextAddition, &capacityTextAddition,
                       &queueTextAddition, &unloadTextAddition})
        Set(*gain, "");
}

// Answers from the display as the last refresh left it, not from the current balance.
bool UpgradeButton::IsAffordableShown() const {
    return canUpgradeDisplay && canUpgradeDisplay->activeSelf();
}

// Writes the texts common to all styles, then takes the first style that fits: repair, locked,
// buy, upgrade, max. Each branch returns, so the order of the checks decides the style, and a new
// style has to be placed with that in mind.
void UpgradeButton::RefreshDataToShow() {
    if (!structuresData || !structures) return;
    const StructuresData& data = *structuresData;
    const StructureLevelData& current = data.CurrentLevel();

    // Common texts.
    Set(nameText, data.displayName);
    Set(levelTextShort, "Lv." + std::to_string(current.thisLevel));
    const int nextMilestone = data.GetNextBoostLevel();
    Set(rewardAtLevelText, nextMilestone > 0 ? "Lv." + std::to_string(nextMilestone) : "");
    SetRewardTexts(std::to_string(data.GetNextTargetLevelReward()));
    Set(durationText, Number(data.Duration()) + "s");
    Set(ticketPriceText, data.TicketPrice().ToString());
    Set(capacityText, std::to_string(data.Capacity()));
    // A count of zero hides the whole group, and its text is left untouched.
    Show(queueGroup, data.QueueCount() > 0);
    if (data.QueueCount() > 0) Set(queueText, std::to_string(data.QueueCount()));
    Show(unloadGroup, data.UnloadTime() > 0);
    if (data.UnloadTime() > 0) Set(unloadText, Number(data.UnloadTime()));

    const bool premium = IsPremium();
    // Tested before the plain lock because a premium ride also has isLock set; the other way round
    // it would ask for a park level instead of a repair.
    if (isLock && premium) {
        style = Style::repair;
        ShowLocked(false, true);
        Show(objUnlockedDisplay, false);
        SetRewardTexts("You need to repair this ride.");
        ShowCanCannot(false, false);
        Show(noRequirementDisplay, false);
        if (upgradeButton) upgradeButton->interactable = false;
        return;
    }
    if (isLock) {
        style = Style::locked;
        ShowLocked(true, false);
        Show(objUnlockedDisplay, false);
        SetRewardTexts("You need park lv." + std::to_string(unlockAtLv) + " to unlock this ride.");
        Set(txtLevelReq, std::to_string(unlockAtLv) + "+");
        ShowCanCannot(false, false);
        Show(noRequirementDisplay, true);
        SetCostTexts(PriceText(PriceOf(current)));
        // Not offered yet: the card cannot buy it.
        if (upgradeButton) upgradeButton->interactable = false;
        return;
    }
    if (isReadyToBuy) {
        style = Style::readyToBuy;
        Show(noRequirementDisplay, false);
        ShowLocked(false, false);
        Show(objUnlockedDisplay, true);
        SetRewardTexts(data.description);
        // A purchase costs the current row's price, while an upgrade further down costs the next
        // row's.
        costToBuy = PriceOf(current);
        // Both parts are needed: a free ride that has already been unlocked is no longer offered
        // as free.
        const bool free = structures->IsFreeStructure() && structures->IsLock();
        SetCostTexts(free ? "FREE" : PriceText(costToBuy));
        // The currency the purchase is paid in decides; a free ride is always affordable.
        ShowCanCannot(true, free || CanPay(costToBuy));
        if (upgradeButton) upgradeButton->interactable = true;
        return;
    }
    if (const StructureLevelData* next = data.GetNextLevel()) {
        style = Style::upgrade;
        SetCostTexts(PriceText(PriceOf(*next)));
        const float durationDiff = data.NextLevelDuration() - data.Duration();
        // The sign is written by hand, so the number goes in without its own: going from 30 s to
        // 28 s gives a difference of -2 and the text "- 2s". An unchanged duration clears the
        // text.
        Set(durationTextAddition,
            durationDiff != 0 ? "- " + Number(std::fabs(durationDiff), "G3") + "s" : "");
        const SuperBigFloat priceDiff = data.NextLevelTicketPrice().Minus(data.TicketPrice());
        Set(ticketPriceTextAddition, priceDiff.IsGreater(0.0f) ? "+ " + priceDiff.ToString("G3") : "");
        const int capacityDiff = data.NextLevelCapacity() - data.Capacity();
        // A gain below one clears the text, so a value from an earlier level does not linger.
        // Going from 8 to 10 seats shows "+ 2".
        Set(capacityTextAddition, capacityDiff >= 1 ? "+ " + std::to_string(capacityDiff) : "");
        const int queueDiff = next->queueCount - current.queueCount;
        Set(queueTextAddition, queueDiff >= 1 ? "+ " + std::to_string(queueDiff) : "");
        const float unloadDiff = next->unloadTime - current.unloadTime;
        Set(unloadTextAddition, unloadDiff > 0 ? "+ " + Number(unloadDiff, "f0") : "");
        // Stored for the tap, which spends this amount, so the price shown and the price paid come
        // from the same row.
        costToBuy = PriceOf(*next);
        ShowCanCannot(true, CanPay(costToBuy));
        Show(maxUpgradeDisplay, false);
        Show(milestoneRewardGroup, true);
        Set(levelTextShortInFill, "Lv." + std::to_string(current.thisLevel));
        if (expGainSlider) expGainSlider->SetValue(data.GetNextBoostLevelFillAmount());
        if (upgradeButton) upgradeButton->interactable = true;
        return;
    }
    // Reached only when the card is neither locked nor for sale and the record has no next level.
    style = Style::max;
    ShowCanCannot(false, false);
    Show(maxUpgradeDisplay, true);
    Set(rewardAtLevelText, "");
    SetRewardTexts("");
    Show(milestoneRewardGroup, false);
    if (expGainSlider) expGainSlider->SetValue(0.0f);
    Set(levelTextShortInFill, "");
    ClearGains();
    if (upgradeButton) upgradeButton->interactable = false;
}

// Handles both meanings of a tap. An upgrade pays, raises the record's level, informs the ride and
// returns; a purchase, paid or free, goes on to the events at the end.
void UpgradeButton::OnClickUpgradeButton() {
    Structures* ride = structures.get();
    ::PlayerSave* save = GameServices::Save();
    if (!ride || !structuresData || !save) {
        engine::Debug::Log("UpgradeButton: no ride or save store");
        return;
    }
    // A locked card stands for a ride that is not offered yet (or must be repaired).
    if (isLock) return;
    const glm::vec3 rewardPos = upgradeButton ? UI_Coin_Fly_Effect::ScreenPoint(*upgradeButton)
                                              : UI_Coin_Fly_Effect::ScreenPoint(*this);
    // Checked at the moment of the tap, not taken from the last refresh. A free ride skips both
    // the next-level check and the payment.
    const bool freeNow = ride->IsFreeStructure() && ride->IsLock();
    if (!freeNow) {
        if (!structuresData->GetNextLevel()) return;
        Currency& wallet =
            structuresData->IsHardCurrencyCost() ? save->data.hardCurrency : save->data.softCurrency;
        // A refused payment ends the tap before the ride or its record is touched.
        if (!wallet.Spend(costToBuy, false)) return;
        if (!isReadyToBuy) {
            structuresData->Upgrade();
            ride->Upgrading(rewardPos);
            isPlayParticle = true;
            return;
        }
    }
    // A purchase: the panel swaps this card for an upgrade card first.
    onButtonStyleChange.Invoke(this);
    // Uses the ride and position taken at the top of the method, so it does not depend on card
    // fields that a listener of the event above may have changed.
    ride->Upgrading(rewardPos);
    // The ride's level went from none to 1: whoever follows level changes (the menu's
    // earning rate) hears of it, as of a purchase from the ride's sign.
    UpgradePanel::onUpgrade.Invoke();
}

// Acts as well as answers: when the checks pass, it runs the same tap handler as the button.
bool UpgradeButton::IsCanUpgrade() {
    ::PlayerSave* save = GameServices::Save();
    if (!save || !structuresData || !structuresData->GetNextLevel()) return false;
    // Coins, also on a gem-priced card; the spend inside pays in the ride's own currency.
    if (!save->data.softCurrency.IsGreaterOrEqual(costToBuy)) return false;
    OnClickUpgradeButton();
    return true;
}

// Only announces the offer's UID and changes neither the ride nor the lock state. Initialize looks
// the offer up for premium rides alone, so other cards normally end in the log line.
void UpgradeButton::OnRepairButtonTap() {
    if (!iapContentData) {
        engine::Debug::Log("UpgradeButton: no offer sells the repair of " + GetName());
        return;
    }
    onRepairTap.Invoke(iapContentData->UID);
}

std::string UpgradeButton::GetName() const {
    return structuresData ? structuresData->displayName : "";
}

int UpgradeButton::GetLevel() const {
    // Zero means that no record is bound.
    return structuresData ? structuresData->CurrentLevel().thisLevel : 0;
}

Structures* UpgradeButton::m_Structures() const {
    return structures.get();
}
