#pragma once
// The player's rides in the save: one record per ride with its level (0: offered but not
// built) and the skin it wears. Look-ups return the first record of an identifier; pointers
// stay valid until the list changes.

#include <optional>
#include <string>
#include <vector>

class InventorySaveStructures {
public:
    struct Data {
        std::string uniqueID;
        int lv = 0;
        std::string skins_uid;

        template <class V>
        void Fields(V& v) {
            v("uniqueID", uniqueID);
            v("lv", lv);
            v("skins_uid", skins_uid);
        }
    };

    std::vector<Data> data;

    Data* GetStructureSaveData(const std::string& uid);
    const Data* GetStructureSaveData(const std::string& uid) const;
    // Appends (uniqueID, lv, uniqueID + "00", the ride's default skin) unless the ride has a
    // record. The form taking a ride's design record passes its uniqueID and current level.
    void AddFirstStructureSaveData(const std::string& uniqueID, int lv);
    // Sets the ride's level, appending a record without a skin when there is none.
    void UpdateStructureSaveData(const std::string& uniqueID, int lv);
    // Sum over all records of (lv - 1).
    int GetUpgradeCount() const;
    std::optional<std::string> GetSkin(const std::string& uid) const;
    // The records of the listed rides, in inventory order.
    std::vector<Data*> GetPremiumsStructureInventory(const std::vector<std::string>& premiumUIDs);

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
