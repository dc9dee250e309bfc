/*
 * Dresses one marker from its ride and the player's save, and passes taps on it to whoever set it
 * up. Initialize stores the ride and the callback, then sets the lock, the icon and the dot;
 * before it has run, a tap does nothing. Awake ties the button to OnTapButton, which gives the
 * ride to the callback, records the ride's skins as seen and hides the dot.
 */
#include "rewards/SkinsSelect.h"

#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "save/PlayerSave.h"
#include "ui/CanvasUIFollowObject.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

::PlayerSave* SkinsSelect::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

void SkinsSelect::Awake() {
    if (tapButton) subscriptions_.push_back(tapButton->onClick.Subscribe([this] { OnTapButton(); }));
}

void SkinsSelect::OnDestroy() {
    subscriptions_.clear();
}

std::vector<std::string> SkinsSelect::SkinUIDs() const {
    std::vector<std::string> uids;
    if (const Structures* ride = structures.get()) {
        for (const StructuresSkinsData* skin : ride->GetStructureData().skinsDatas) {
            if (skin) uids.push_back(skin->uniqueID);
        }
    }
    return uids;
}

void SkinsSelect::Initialize(Structures* ride, engine::RectTransform* canvas, OnTap tap) {
    // Stored even when null, which turns a later tap into a no-op.
    structures = ride;
    onTap_ = std::move(tap);
    if (!ride) {
        engine::Debug::Log("SkinsSelect: no ride to mark");
        return;
    }
    if (uiFollowObj) {
        engine::GameObject* main = ride->MainModel();
        uiFollowObj->SetTarget(main ? &main->transform() : ride->transform(), canvas);
    }
    skins = ride->skins;
    // All three start hidden, so a return for want of a save leaves none of them showing, and a
    // second call cannot leave the lock and the icon on together.
    Show(lockObj, false);
    Show(unlockObj, false);
    Show(notificationObj, false);

    ::PlayerSave* save = m_PlayerSave();
    if (!save) return;
    // The dot counts only the skins the player has unlocked.
    std::vector<std::string> had;
    for (const std::string& uid : SkinUIDs()) {
        if (save->data.skinsInventory.IsHadSkin(uid)) had.push_back(uid);
    }
    Show(notificationObj, !save->data.skinsInventory.IsAllSeen(had));

    const StructuresData& data = ride->GetStructureData();
    if (ride->IsLock()) {
        Show(lockObj, true);
        const int parkLevel = save->data.experience.lv;
        // With the park at level 3 and a ride that needs 5 the text is "Lv.5"; at level 5 a ride
        // that is still locked shows an empty text.
        if (unlockAtLv)
            unlockAtLv->SetText(parkLevel < data.unlockAtLv ? "Lv." + std::to_string(data.unlockAtLv) : "");
    } else {
        Show(unlockObj, true);
        if (unlockIcon) {
            // The skin named in the save wins, then the first one in the ride's list. If the id
            // matches no skin, the icon keeps the sprite it had.
            std::string worn;
            if (auto saved = save->data.inventorySaveStructures.GetSkin(data.uniqueID)) worn = *saved;
            if (worn.empty() && !data.skinsDatas.empty() && data.skinsDatas[0])
                worn = data.skinsDatas[0]->uniqueID;
            if (const StructuresSkinsData* skin = data.GetSkinsDataByUID(worn))
                unlockIcon->sprite = skin->icon;
        }
    }
}

void SkinsSelect::OnTapButton() {
    Structures* ride = structures.get();
    if (!ride) return;
    if (onTap_) onTap_(ride);
    if (::PlayerSave* save = m_PlayerSave()) save->data.skinsInventory.SeenSkin(SkinUIDs());
    Show(notificationObj, false);
}
