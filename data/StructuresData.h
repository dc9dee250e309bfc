#pragma once
// A ride's design record (piers, bridges and the roller coaster too): its level table, its
// skins and, while the game scene lives, its current level and price multipliers.

#include <string>
#include <vector>

#include "data/ObjectData.h"
#include "data/StructureLevelData.h"
#include "engine/StaticEvent.h"

struct StructuresSkinsData;
class SuperBigFloat;

struct StructuresData : ObjectData {
    using OnLevelChanged = engine::Event<StructuresData*>::Handler;
    using OnUnlock = engine::Event<std::string>::Handler;

    int unlockAtLv = 0;                      // the park level whose reward names this ride
    StructureLevelData currentLevel;         // run-time: a copy of the row in force (set from the save)
    std::vector<StructureLevelData> levels;  // ascending thisLevel; row k has thisLevel k + 1
    float ticketPriceMultipier = 0;          // run-time: the prestige multiplier
    float softCurrencyMultiplier = 0;        // run-time: the coin-booster multiplier, applied when above 0
    bool isBridge = false;
    // Skins whose effects apply to this ride; they live in the database's skin table.
    std::vector<StructuresSkinsData*> skinsDatas;
    float consumeCooldown = 0;  // 0 or less: the tuning value applies
    float releaseCooldown = 0;

    static inline engine::StaticEvent<StructuresData*> onStructureLevelChanged{
        "StructuresData.onStructureLevelChanged"};
    static inline engine::StaticEvent<std::string> onUnlock{"StructuresData.onUnlock"};

    // The first skin of skinsDatas with this uniqueID, or nullptr.
    StructuresSkinsData* GetSkinsDataByUID(const std::string& uid) const;

    // Picks the row in force from the save (row lv - 1 for a built ride, else row 0) and
    // the prestige ticket multiplier.
    void InitialLevel(const std::string& uid);
    // The next row becomes current; callers upgrade only when there is one.
    void Upgrade();
    void Unlock();

    const StructureLevelData& CurrentLevel() const { return currentLevel; }
    const StructureLevelData* GetNextLevel() const;
    const StructureLevelData* GetLastLevel() const;

    SuperBigFloat TicketPrice() const { return PriceOf(currentLevel); }
    SuperBigFloat NextLevelTicketPrice() const;
    int Capacity() const { return currentLevel.capacity + GetSkinsCapacity(); }
    int NextLevelCapacity() const;
    int QueueCount() const { return currentLevel.queueCount; }
    float Duration() const;
    float NextLevelDuration() const;
    float UnloadTime() const { return currentLevel.unloadTime < 0 ? 0.0f : currentLevel.unloadTime; }
    float TimeBeforeStartTimer() const { return 1.0f; }
    float ConsumeCooldown() const;
    float ReleaseCooldown() const;

    // Sums over this ride's skins that the player has bought.
    float GetSkinsTicketPrice() const;
    int GetSkinsCapacity() const;
    float GetSkinsDuration() const;

    // Gems are the price on every level when the last row has a gem upgrade cost.
    bool IsHardCurrencyCost() const;

    // Milestone levels (rows with a gem reward).
    int GetNextBoostLevel() const;
    int GetNextTargetLevelReward() const;
    int GetPreviousBoostLevel() const;
    float GetNextBoostLevelFillAmount() const;

private:
    SuperBigFloat PriceOf(const StructureLevelData& row) const;

public:
    template <class V>
    void Fields(V& v) {
        ObjectData::Fields(v);
        v("unlockAtLv", unlockAtLv);
        v("levels", levels);
        v("isBridge", isBridge);
        v("skinsDatas", skinsDatas);
        v("consumeCooldown", consumeCooldown);
        v("releaseCooldown", releaseCooldown);
    }
};
