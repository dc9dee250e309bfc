/*
 * Shows or hides a group of rides by what the world data holds, tells whether one of them is
 * unlocked, and can ask for the purchase panel of a chosen ride. Null entries in structures are
 * skipped.
 */
#include "park/Island.h"

#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "park/Structures.h"

void Island::Initialize(PlayerSave*, std::function<void()> callback) {
    initializeCallback = std::move(callback);
    GameDataController* gdc = GameServices::Owner();
    for (auto& ride : structures) {
        if (!ride) continue;
        // Without a game data controller the ride is hidden, but it is still initialised below.
        bool available = gdc && gdc->IsWorldHadUID(ride->GetStructureData().uniqueID);
        ride->gameObject()->SetActive(available);
        ride->Initialize();
    }
    if (initializeCallback) {
        // Moved to a local first: the callback may call Initialize again, which would otherwise
        // replace the function while it runs.
        auto done = std::move(initializeCallback);
        initializeCallback = nullptr;
        done();
    }
}

bool Island::IsUnlocked() const {
    for (const auto& ride : structures) {
        if (ride && !ride->IsLock()) return true;
    }
    return false;
}

void Island::ForceShowRepairWhenUnlocked() {
    if (!isForceShowRepairWhenUnlocked || !targetToForceShowRepair) return;
    for (const auto& ride : structures) {
        // An unlocked target needs no panel; a target missing from structures still gets one.
        if (ride && ride->GetStructureData().uniqueID == targetToForceShowRepair->uniqueID && !ride->IsLock())
            return;
    }
    GameDataController* gdc = GameServices::Owner();
    if (!gdc) return;
    const IAPContentData* content =
        gdc->Database().GetIAPContentDataLinkStructures(targetToForceShowRepair->uniqueID);
    if (content) onForceShowIAPInfoPanel.Invoke(content->UID);
}
