/*
 * Turns the rides of the spawned world into a sorted, grouped list of cards and keeps those cards
 * current as balances, levels, unlocks and the coin booster change. Awake wires the handlers that
 * stay for the panel's life, while OnWorldSpawned renews the per-world ones, collects the rides
 * and rebuilds the list. cards_ and upgradeButtons are parallel: index i in both is the same card,
 * so AddCard and DestroyCard must change them together. The prestige card takes a separate path:
 * OnPrestigeReady stores the amounts, and a tap broadcasts them.
 */
#include "ui/UpgradePanel.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/ParticleSystem.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/World.h"
#include "progression/ExperiencePanel.h"
#include "rewards/CoinBoosterPanel.h"
#include "save/PlayerSave.h"
#include "ui/DebugPanel.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"

// Handlers capture this, so their handles are kept in the panel's own vectors. The list is only
// appended to here, so a second call would register each handler twice.
void UpgradePanel::Awake() {
    subscriptions_.push_back(
        GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
    subscriptions_.push_back(ExperiencePanel::onPrestigeReady.Subscribe(
        [this](const SuperBigFloat& reward, const SuperBigFloat& soft, const SuperBigFloat& hard,
               bool isReady, const std::string& targetLevel) {
            OnPrestigeReady(reward, soft, hard, isReady, targetLevel);
        }));
    subscriptions_.push_back(ExperiencePanel::onEXPChangedCalculated.Subscribe(
        [this](float lv, const std::string& exp, float fill) { OnEXPChangedCalculated(lv, exp, fill); }));
    subscriptions_.push_back(StructuresData::onStructureLevelChanged.Subscribe(
        [this](StructuresData* d) { OnStructureLevelChanged(d); }));
    subscriptions_.push_back(StructuresData::onUnlock.Subscribe(
        [this](const std::string&) { CreateButtonFromStructures(false); }));
    // The price is worked out here because OnPrestigeReady may not have run yet. The three rewards
    // stay as last reported, or at their defaults before the first report.
    subscriptions_.push_back(DebugPanel::onCheatPrestige.Subscribe([this] {
        prestigePrice = NextPrestigePrice();
        OnPrestigeButtonTap();
    }));
    if (prestigeButton)
        subscriptions_.push_back(prestigeButton->onClick.Subscribe([this] { OnPrestigeButtonTap(); }));
    // Balances move while the panel is closed; the cards catch up when it opens.
    if (uiPanel) subscriptions_.push_back(uiPanel->OnTurnOn.Subscribe([this] { RefreshStructuresLevel(); }));
}

// Dropping the previous world's handles first keeps a second spawn from stacking handlers. If
// there is no save at this moment, the two balance handlers are left out until the next spawn.
void UpgradePanel::OnWorldSpawned(World* world) {
    worldSubscriptions_.clear();
    if (::PlayerSave* save = GameServices::Save()) {
        auto refresh = [this](SuperBigFloat&, const SuperBigFloat&, SuperBigFloat::MathType) {
            OnCoinChanged();
        };
        worldSubscriptions_.push_back(save->data.softCurrency.onChangeValue.Subscribe(refresh));
        // Gem-priced cards follow the gem balance the same way.
        worldSubscriptions_.push_back(save->data.hardCurrency.onChangeValue.Subscribe(refresh));
    }
    worldSubscriptions_.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe(
        [this](bool isWatchAds) { CreateButtonFromStructures(isWatchAds); }));
    // The cards show ticket prices, which carry the coin booster.
    worldSubscriptions_.push_back(CoinBoosterPanel::onCoinBoosterMultiplierValueChange.Subscribe(
        [this](float) { RefreshStructuresLevel(); }));
    // With a null world this stays empty, and the rebuild below then leaves no cards, provided
    // game data and save are present.
    structuresControllers.clear();
    if (world) {
        for (Structures* ride : world->GetWorldStructures()) structuresControllers.emplace_back(ride);
    }
    CreateButtonFromStructures(false);
}

// Rebuilds the whole list instead of patching it. The service check comes before any card is
// destroyed, so a failed call leaves the old list in place.
void UpgradePanel::CreateButtonFromStructures(bool) {
    GameDataController* gdc = GameServices::Owner();
    ::PlayerSave* save = GameServices::Save();
    if (!gdc || !save) {
        engine::Debug::Log("UpgradePanel: no game data or save store");
        return;
    }
    std::vector<Structures*> rides;
    for (const auto& ref : structuresControllers) {
        if (Structures* ride = ref.get()) rides.push_back(ride);
    }
    // A ride without data counts as level 0 here and is skipped in the loop below.
    auto unlockAt = [](const Structures* ride) {
        return ride->structuresData ? ride->structuresData->unlockAtLv : 0;
    };
    // Stable, so rides with the same unlock level keep the world's order: levels 5, 0, 5 become 0,
    // then the first 5, then the second.
    std::stable_sort(rides.begin(), rides.end(),
                     [&](const Structures* a, const Structures* b) { return unlockAt(a) < unlockAt(b); });

    while (!upgradeButtons.empty()) DestroyCard(upgradeButtons.size() - 1);

    // Ids that already have a card, so several rides with one uniqueID share a single card. An id
    // is added only once MakeCard succeeds, which lets a later duplicate try again.
    std::vector<std::string> placed;
    for (Structures* ride : rides) {
        const StructuresData* data = ride->structuresData;
        if (!data) continue;
        const std::string& uid = data->uniqueID;
        if (std::find(placed.begin(), placed.end(), uid) != placed.end()) continue;
        if (data->levels.size() <= 1 || !gdc->IsWorldHadUID(uid)) continue;
        const auto* entry = save->data.inventorySaveStructures.GetStructureSaveData(uid);
        // The saved level decides group and template. Level 2 gives a current attraction with the
        // upgrade template; level 0 gives the locked template with readyToBuy true; no entry at
        // all gives the locked template with readyToBuy false.
        const Group group = entry && entry->lv >= 1 ? Group::currentAttractions : Group::attractions;
        const bool readyToBuy = entry && entry->lv <= 0;
        UpgradeButton* card = MakeCard(ride, group, group == Group::attractions);
        if (!card) continue;
        placed.push_back(uid);
        AddCard(card, group, ride, readyToBuy, false);
    }
    RefreshGroupHeaders();
}

// Creates and places the object but does not track it; the caller must pass the result to AddCard.
// The ride needs non-null structuresData, whose uniqueID becomes the object's name.
UpgradeButton* UpgradePanel::MakeCard(Structures* ride, Group group, bool fromLockedTemplate) {
    const engine::Prefab& prefab = fromLockedTemplate ? upgradeContentLocked : upgradeContent;
    if (!prefab) {
        engine::Debug::Log("UpgradePanel: no card template");
        return nullptr;
    }
    engine::GameObject* go = prefab.Instantiate(GroupParent(group));
    if (!go) return nullptr;
    go->SetName(ride->structuresData->uniqueID);
    PlaceInGroup(go, group);
    auto* card = go->GetComponent<UpgradeButton>();
    if (!card) {
        engine::Debug::Log("UpgradePanel: the card template has no UpgradeButton");
        // Without the component the object could not be tracked in upgradeButtons, so it is
        // destroyed and null is returned.
        engine::Destroy(go);
    }
    return card;
}

// Both vectors are extended before Initialize runs, so a style change raised during it would
// already find the card in the list.
void UpgradePanel::AddCard(UpgradeButton* card, Group group, Structures* ride, bool readyToBuy,
                           bool isForceUnlock) {
    cards_.push_back(Card{
        group, card->onButtonStyleChange.Subscribe([this](UpgradeButton* c) { OnChangeButtonStyle(c); })});
    upgradeButtons.emplace_back(card);
    card->Initialize(ride, readyToBuy, isForceUnlock);
}

// The index must be valid in both vectors. Later cards move down by one, so the rebuild removes
// from the end.
void UpgradePanel::DestroyCard(size_t index) {
    cards_[index].styleChange.Reset();
    if (UpgradeButton* card = upgradeButtons[index].get()) {
        // Gone from the list at once: the replacement card of the same name is the one found.
        engine::GameObject* go = card->gameObject();
        go->SetActive(false);
        go->transform().SetParent(nullptr, false);
        engine::Destroy(go);
    }
    // Erased even when the card reference is already null; otherwise the two vectors would drift
    // apart.
    cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(index));
    upgradeButtons.erase(upgradeButtons.begin() + static_cast<std::ptrdiff_t>(index));
}

engine::Transform* UpgradePanel::GroupParent(Group group) const {
    switch (group) {
        case Group::currentAttractions:
            return parentCurrentAttractions.get();
        case Group::attractions:
            return parentAttractions.get();
        case Group::secretAttractions:
            return parentSecretAttractions.get();
    }
    return nullptr;
}

// The index is read at the moment of placing. If the next header sits at 4, the card takes 4 and
// pushes the header to 5, so the following card lands after this one.
void UpgradePanel::PlaceInGroup(engine::GameObject* card, Group group) {
    engine::Transform* parent = GroupParent(group);
    card->transform().SetParent(parent, false);
    // In a shared list the next group's header closes this group.
    engine::GameObject* next = group == Group::currentAttractions ? objAttractions.get()
                               : group == Group::attractions      ? objSecretAttractions.get()
                                                                  : nullptr;
    if (parent && next && next->transform().parent() == parent) {
        card->transform().SetSiblingIndex(next->transform().GetSiblingIndex());
    } else {
        card->transform().SetAsLastSibling();
    }
}

// An unknown card also yields secretAttractions, so the result does not prove that the card is in
// the list.
UpgradePanel::Group UpgradePanel::GroupOf(const UpgradeButton* card) const {
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        if (upgradeButtons[i] == card) return cards_[i].group;
    }
    return Group::secretAttractions;
}

// Shows a header only while its group has an entry in cards_, so call it after cards have been
// added or removed.
void UpgradePanel::RefreshGroupHeaders() {
    auto has = [this](Group g) {
        return std::any_of(cards_.begin(), cards_.end(), [g](const Card& c) { return c.group == g; });
    };
    if (objCurrentAttractions) objCurrentAttractions->SetActive(has(Group::currentAttractions));
    if (objAttractions) objAttractions->SetActive(has(Group::attractions));
    if (objSecretAttractions) objSecretAttractions->SetActive(has(Group::secretAttractions));
}

// Swaps a card for one in upgrade style. The new card goes to the end of the current attractions
// and takes its sorted place only at the next full rebuild.
void UpgradePanel::OnChangeButtonStyle(UpgradeButton* card) {
    auto it = std::find(upgradeButtons.begin(), upgradeButtons.end(), card);
    if (it == upgradeButtons.end()) return;
    // Read before DestroyCard, because the card is gone afterwards.
    Structures* ride = card->m_Structures();
    DestroyCard(static_cast<size_t>(it - upgradeButtons.begin()));
    if (ride) {
        if (UpgradeButton* fresh = MakeCard(ride, Group::currentAttractions, false))
            // Forced unlocked: the ride's save entry is updated only after this, by Upgrading.
            AddCard(fresh, Group::currentAttractions, ride, false, true);
    }
    if (uiPanel) uiPanel->Hide();
    RefreshGroupHeaders();
}

void UpgradePanel::RefreshStructuresLevel() {
    for (const auto& card : upgradeButtons) {
        if (card) card->RefreshDataToShow();
    }
}

UpgradeButton* UpgradePanel::FindCard(const std::string& uid) const {
    for (const auto& ref : upgradeButtons) {
        UpgradeButton* card = ref.get();
        if (card && card->m_StructuresData() && card->m_StructuresData()->uniqueID == uid) return card;
    }
    return nullptr;
}

UpgradeButton* UpgradePanel::GetPlaneUpgradeCard() const {
    return FindCard("ST00");
}

// Matches by data pointer, not by id, and stops at the first hit. onUpgrade fires after the
// refresh, and also when no card matched.
void UpgradePanel::OnStructureLevelChanged(StructuresData* data) {
    for (const auto& ref : upgradeButtons) {
        UpgradeButton* card = ref.get();
        if (card && card->m_StructuresData() == data) {
            card->RefreshDataToShow();
            break;
        }
    }
    onUpgrade.Invoke();
}

// Visibility of the current attractions' parent stands for the whole list: while it is missing or
// inactive, no group is refreshed.
void UpgradePanel::OnCoinChanged() {
    if (parentCurrentAttractions && parentCurrentAttractions->gameObject()->activeInHierarchy())
        RefreshStructuresLevel();
}

void UpgradePanel::OnEXPChangedCalculated(float parkLv, const std::string& parkExp, float expFillAmount) {
    if (parkLevelText) parkLevelText->SetText("Theme Park Lv." + engine::NumberText::Format(parkLv, "f0"));
    if (parkLevelExpText) parkLevelExpText->SetText(parkExp);
    // lastExpFillAmount starts at -1, so a first report of 0.25 moves the slider and plays the
    // particle, while a repeated 0.25 does neither. A drop from 0.9 to 0.1 counts as a change too.
    if (expFillAmount != lastExpFillAmount) {
        if (expGainSlider) expGainSlider->SetValue(expFillAmount);
        if (expGainParticle) expGainParticle->Play();
        lastExpFillAmount = expFillAmount;
    }
}

// prestigeCount is a zero-based row of the first table: with three rows, counts 0 to 2 have a
// price and 3 gives zero. Missing services also give zero, so callers cannot tell the cases apart.
SuperBigFloat UpgradePanel::NextPrestigePrice() const {
    GameDataController* gdc = GameServices::Owner();
    ::PlayerSave* save = GameServices::Save();
    if (!gdc || !gdc->database || !save) return SuperBigFloat();
    const auto& tables = gdc->Database().data.prestigeData.prestigeLevelData;
    const int count = save->data.prestigeCount;
    // The empty test must precede tables[0], and the negative test guards the cast to size_t
    // below.
    if (tables.empty() || count < 0 || count >= static_cast<int>(tables[0].data.size())) {
        engine::Debug::Log("UpgradePanel: no prestige left to price");
        return SuperBigFloat();
    }
    return SuperBigFloat(tables[0].data[static_cast<size_t>(count)].PrestigeCost);
}

void UpgradePanel::OnPrestigeReady(const SuperBigFloat& reward, const SuperBigFloat& softReward,
                                   const SuperBigFloat& hardReward, bool isReady,
                                   const std::string& targetLevel) {
    prestigeReward = reward;
    softCurrencyReward = softReward;
    hardCurrencyReward = hardReward;
    // The event carries no price, so it is looked up anew with each report, before the button can
    // be enabled.
    prestigePrice = NextPrestigePrice();
    if (prestigeCard) {
        prestigeCard->transform().SetAsFirstSibling();
        prestigeCard->SetActive(true);
    }
    if (prestigeAtLevelText) prestigeAtLevelText->SetText(targetLevel);
    if (prestigeLockButton) prestigeLockButton->SetActive(!isReady);
    // The lock overlay holds the card back until the park level is reached.
    if (prestigeButton) prestigeButton->interactable = isReady;
}

// Only announces the stored amounts; nothing is charged or saved here. All four arguments share
// one type, so a swapped order would still compile.
void UpgradePanel::OnPrestigeButtonTap() {
    onShowConfirmPrestige.Invoke(prestigeReward, softCurrencyReward, hardCurrencyReward, prestigePrice);
}
