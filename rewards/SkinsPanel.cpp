/*
 * Runs the skin view: a marker on each ride, then the tapped ride's list of skins. A world spawn
 * gives out the free skins and unlocks those the park level has reached; a level up unlocks again.
 * Unpausing has no effect here, while a pause event builds the markers, and a marker tap hides
 * them, focuses the ride and builds its entries. The entries report purchases and choices back,
 * and these are written to the save. lastTapStructures and lastUseSkinsObj carry the current ride
 * and worn entry between those calls, so a new list has to reset the latter.
 */
#include "rewards/SkinsPanel.h"

#include "data/Database.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Skins.h"
#include "park/Structures.h"
#include "park/World.h"
#include "progression/ExperiencePanel.h"
#include "rewards/SkinsContent.h"
#include "rewards/SkinsSelect.h"
#include "save/PlayerSave.h"
#include "ui/CameraFocus.h"
#include "ui/UI_Panel.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Items already gone are skipped, and the list ends empty either way, so new items can be added at
// once.
template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& list) {
    for (auto& item : list) {
        if (T* c = item.get()) {
            c->gameObject()->SetActive(false);  // gone at the end of the frame; out of sight now
            engine::Destroy(c->gameObject());
        }
    }
    list.clear();
}

}  // namespace

::PlayerSave* SkinsPanel::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

::Database* SkinsPanel::m_Database() {
    return database ? database : GameServices::Design();
}

void SkinsPanel::Awake() {
    auto& s = subscriptions_;
    s.push_back(onPause.Subscribe([this](bool isPause) {
        if (isPause) OpenSkinsSelector();
    }));
    s.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
    s.push_back(ExperiencePanel::onLevelUpSuccess.Subscribe([this](bool) { UnlockSkins(); }));
    s.push_back(CameraFocus::onFocusEndForSkins.Subscribe([this] { OnFocusEndForSkins(); }));
    if (backOnSkinsSelectorListButton)
        s.push_back(backOnSkinsSelectorListButton->onClick.Subscribe([this] { BackFromList(); }));
    // Several buttons may close the view, and all of them run the same Close.
    for (const auto& button : closeButtons) {
        if (button) s.push_back(button->onClick.Subscribe([this] { Close(); }));
    }
}

void SkinsPanel::OnDestroy() {
    subscriptions_.clear();
}

void SkinsPanel::OnWorldSpawned(World* w) {
    world = w;
    AddFreeSkins();
    // A park saved before its skins were in the game has passed their levels already.
    UnlockSkins();
}

void SkinsPanel::AddFreeSkins() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::Log("SkinsPanel: no save or design data for the free skins");
        return;
    }
    for (const auto& skin : db->data.structuresSkinsDatas) {
        // Free means an unlock level below 1: a skin at level 0 is given here, one at level 1 has
        // to be bought.
        if (!skin || skin->data.Unlock_At_Lv >= 1) continue;
        save->data.skinsInventory.UnlockSkin(skin->uniqueID);
        save->data.skinsInventory.BoughtSkin(skin->uniqueID);
        for (auto& ride : save->data.inventorySaveStructures.data) {
            if (ride.uniqueID != skin->data.Target_Structure) continue;
            // Only a ride with no skin yet gets one, so the player's choice survives later spawns.
            // With two free skins for one ride, the first in the design data is worn.
            if (ride.skins_uid.empty()) ride.skins_uid = skin->uniqueID;
            break;
        }
    }
}

void SkinsPanel::UnlockSkins() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) return;
    const int parkLevel = save->data.experience.lv;
    for (const auto& skin : db->data.structuresSkinsDatas) {
        // The level itself counts: a park at level 5 unlocks a skin set to 5. Unlocking does not
        // buy, so such a skin is listed as ready to buy.
        if (skin && skin->data.Unlock_At_Lv <= parkLevel)
            save->data.skinsInventory.UnlockSkin(skin->uniqueID);
    }
}

void SkinsPanel::OpenSkinsSelector() {
    // Markers of an earlier opening go first, or each ride would get a second one.
    DestroySelectors();
    World* w = world.get();
    if (!w || !groupSkinsSelector || !skinsSelector) {
        engine::Debug::Log("SkinsPanel: no world or marker template");
        return;
    }
    for (Structures* ride : w->GetWorldStructures()) {
        engine::GameObject* marker = skinsSelector.Instantiate(&groupSkinsSelector->transform());
        auto* select = marker ? marker->GetComponent<SkinsSelect>() : nullptr;
        if (!select) {
            engine::Debug::Log("SkinsPanel: the marker template has no SkinsSelect");
            continue;
        }
        // Named after its ride, so a ride's marker has a path of its own.
        marker->SetName(ride->GetStructureData().uniqueID);
        // The tap callback leads to OnSkinsSelectTap with the marker's ride, which is where the
        // list is built.
        select->Initialize(ride, mainCanvasRt.get(), [this](Structures* r) { OnSkinsSelectTap(r); });
        skinsSelectors.emplace_back(select);
    }
    Show(groupSkinsSelector, true);
    Show(skinsSelectorMainPanel, true);
    Show(skinsSelectorListPanel, false);
}

void SkinsPanel::OnSkinsSelectTap(Structures* ride) {
    ::PlayerSave* save = m_PlayerSave();
    if (!ride || !save) return;
    // Remembered because the purchase, use, back and close handlers get no ride of their own.
    lastTapStructures = ride;
    // The focus goes to the ride's model when it has one, else to its game object.
    onFocus.Invoke(ride->MainModel() ? static_cast<engine::Object*>(ride->MainModel())
                                     : static_cast<engine::Object*>(ride->gameObject()));
    StructuresData& data = ride->GetStructureData();
    if (structuresNameText) structuresNameText->SetText(data.displayName);

    Show(groupSkinsSelector, false);
    Show(skinsSelectorMainPanel, false);
    Show(skinsSelectorListPanel, true);
    // Has to run before the loop, which takes each entry's place from the number already in the
    // list.
    DestroyEntries();
    lastUseSkinsObj = {};
    // Each ride's list starts at its first skin, wherever the last one was scrolled to.
    if (engine::ScrollRect* scroll = listScroll.get()) scroll->verticalNormalizedPosition = 1.0f;

    std::string worn;
    if (auto saved = save->data.inventorySaveStructures.GetSkin(data.uniqueID)) worn = *saved;
    const SkinsInventory& inventory = save->data.skinsInventory;
    for (StructuresSkinsData* skin : data.skinsDatas) {
        if (!skin || !skinsSelectorContent || !contentParentTo) continue;
        engine::GameObject* go = skinsSelectorContent.Instantiate(contentParentTo.get());
        auto* entry = go ? go->GetComponent<SkinsContent>() : nullptr;
        if (!entry) {
            engine::Debug::Log("SkinsPanel: the entry template has no SkinsContent");
            continue;
        }
        go->SetName(skin->uniqueID);
        // Each entry sits one step lower than the one before: the first is not moved, the third
        // goes down two steps. Skipped skins are not counted and leave no gap.
        if (auto* rect = go->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y -= contentStep * static_cast<float>(skinsSelectorLists.size());
        // The order of the tests matters, since a worn skin can also be bought, and a bought one
        // also unlocked; the furthest state has to win. What passes none of them stays locked.
        SkinsContent::State state = SkinsContent::State::locked;
        if (worn == skin->uniqueID) {
            state = SkinsContent::State::inUse;
            lastUseSkinsObj = entry;
        } else if (inventory.IsBoughtSkin(skin->uniqueID)) {
            state = SkinsContent::State::readyToUse;
        } else if (inventory.IsHadSkin(skin->uniqueID)) {
            state = SkinsContent::State::readyToBuy;
        }
        // Set before Initialize, which may already compare the price with this save's gems.
        entry->playerSave = save;
        entry->Initialize(
            state, skin, ride->skins.get(), [this](const std::string& uid) { OnSkinBought(uid); },
            [this](SkinsContent* used) { OnSkinUsed(used); });
        skinsSelectorLists.emplace_back(entry);
    }
    // Stays on until BackFromList or Close turns it off for the same ride.
    ride->OnFocusWhileSkinsSelected(true);
}

void SkinsPanel::OnSkinBought(const std::string& uid) {
    ::PlayerSave* save = m_PlayerSave();
    if (!save) return;
    save->data.skinsInventory.BoughtSkin(uid);
    // A bought skin's effect counts from now on, worn or not.
    if (Structures* ride = lastTapStructures.get()) ride->RefreshSeatsByCapacity();
    // The gems are spent: the purchase is kept even if the game stops now.
    save->Save();
    // The others' buy buttons follow the gems left.
    for (const auto& entry : skinsSelectorLists) {
        // The same state is set on purpose, since SetState compares the gems anew: with 50 left,
        // an entry priced 80 changes to its not enough look. The bought entry is already
        // readyToUse and is passed over.
        if (entry && entry->GetState() == SkinsContent::State::readyToBuy)
            entry->SetState(SkinsContent::State::readyToBuy);
    }
}

void SkinsPanel::OnSkinUsed(SkinsContent* entry) {
    // The chosen entry has put itself in use before this call, so only a different earlier one is
    // set back. That keeps a single entry in use.
    if (SkinsContent* previous = lastUseSkinsObj.get(); previous && previous != entry)
        previous->SetState(SkinsContent::State::readyToUse);
    lastUseSkinsObj = entry;
    // The ride wears its chosen skin again at the next start.
    ::PlayerSave* save = m_PlayerSave();
    Structures* ride = lastTapStructures.get();
    if (!save || !ride || !entry || !entry->structuresSkinsData) return;
    // A ride without a record in the save changes its look for now, but nothing is written.
    if (auto* record =
            save->data.inventorySaveStructures.GetStructureSaveData(ride->GetStructureData().uniqueID)) {
        record->skins_uid = entry->structuresSkinsData->uniqueID;
        save->Save();
    }
}

// Only the list closes here. The markers return in OnFocusEndForSkins, when the camera's focus has
// ended.
void SkinsPanel::BackFromList() {
    onFocus.Invoke(nullptr);
    Show(skinsSelectorListPanel, false);
    if (Structures* ride = lastTapStructures.get()) ride->OnFocusWhileSkinsSelected(false);
}

void SkinsPanel::OnFocusEndForSkins() {
    // Close turns selecting off, so a focus that ends after it does not bring the markers back.
    if (!IsSkinsSelecting()) return;
    // The markers tell the skins seen on the list.
    for (const auto& select : skinsSelectors) {
        // The existing markers are filled again instead of being rebuilt; one whose ride is gone
        // is left out.
        if (select && select->structures)
            select->Initialize(select->structures.get(), mainCanvasRt.get(),
                               [this](Structures* r) { OnSkinsSelectTap(r); });
    }
    Show(groupSkinsSelector, true);
    Show(skinsSelectorMainPanel, true);
}

void SkinsPanel::Close() {
    onFocus.Invoke(nullptr);
    if (Structures* ride = lastTapStructures.get()) ride->OnFocusWhileSkinsSelected(false);
    // Comes with the focus release above, whose end would otherwise show the markers again.
    SetSkinsSelecting(false);
    DestroySelectors();
    DestroyEntries();
    Show(skinsSelectorMainPanel, false);
    Show(skinsSelectorListPanel, false);
    if (UI_Panel* panel = uiPanel.get()) panel->Hide();
}

void SkinsPanel::DestroySelectors() {
    DestroyAll(skinsSelectors);
}

void SkinsPanel::DestroyEntries() {
    // The worn entry belongs to the list being destroyed, so OnSkinUsed must not find it
    // afterwards.
    lastUseSkinsObj = {};
    DestroyAll(skinsSelectorLists);
}
