/*
 * Looks up ride records by a linear search on uniqueID, which the add, update and skin methods
 * share. Both adding methods search before they append, so they never create a second record for a
 * ride. Appending can reallocate the list and invalidate pointers handed out earlier.
 */
#include "save/InventorySaveStructures.h"

#include <algorithm>

InventorySaveStructures::Data* InventorySaveStructures::GetStructureSaveData(const std::string& uid) {
    for (Data& d : data) {
        if (d.uniqueID == uid) return &d;
    }
    return nullptr;
}

const InventorySaveStructures::Data* InventorySaveStructures::GetStructureSaveData(
    const std::string& uid) const {
    // The non-const overload only reads, so casting const away changes nothing and the search is
    // written once.
    return const_cast<InventorySaveStructures*>(this)->GetStructureSaveData(uid);
}

void InventorySaveStructures::AddFirstStructureSaveData(const std::string& uniqueID, int lv) {
    if (GetStructureSaveData(uniqueID) != nullptr) return;
    data.push_back(Data{uniqueID, lv, uniqueID + "00"});
}

void InventorySaveStructures::UpdateStructureSaveData(const std::string& uniqueID, int lv) {
    if (Data* d = GetStructureSaveData(uniqueID)) {
        // Only the level changes; the skin the ride wears is kept.
        d->lv = lv;
        return;
    }
    data.push_back(Data{uniqueID, lv, {}});
}

int InventorySaveStructures::GetUpgradeCount() const {
    int count = 0;
    for (const Data& d : data) count += d.lv - 1;
    return count;
}

std::optional<std::string> InventorySaveStructures::GetSkin(const std::string& uid) const {
    // A record without a skin gives an empty string; nullopt means the ride has no record at all.
    if (const Data* d = GetStructureSaveData(uid)) return d->skins_uid;
    return std::nullopt;
}

std::vector<InventorySaveStructures::Data*> InventorySaveStructures::GetPremiumsStructureInventory(
    const std::vector<std::string>& premiumUIDs) {
    std::vector<Data*> found;
    for (Data& d : data) {
        // Listed rides without a record are passed over, so the result can be shorter than
        // premiumUIDs.
        if (std::find(premiumUIDs.begin(), premiumUIDs.end(), d.uniqueID) != premiumUIDs.end())
            found.push_back(&d);
    }
    return found;
}
