/*
 * Works out a ride's price, seats and timings from its level row, its multipliers and the skins
 * the player has bought. InitialLevel comes first, as it copies the saved level's row into
 * currentLevel and sets the prestige multiplier; Upgrade then moves that copy along the table and
 * tells listeners. Getters for the current and the next level add the same skin sums, taken from
 * the save on each call. Without a save, a ride counts as unbuilt, with no prestige and no bought
 * skins.
 */
#include "data/StructuresData.h"

#include <algorithm>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "data/StructuresSkinsData.h"
#include "engine/Debug.h"
#include "save/PlayerSave.h"

StructuresSkinsData* StructuresData::GetSkinsDataByUID(const std::string& uid) const {
    for (StructuresSkinsData* skin : skinsDatas) {
        if (skin != nullptr && skin->uniqueID == uid) return skin;
    }
    return nullptr;
}

void StructuresData::InitialLevel(const std::string& uid) {
    // 1 leaves the price unchanged and stays in force without a prestige or when its row is
    // missing.
    float m = 1.0f;
    GameDataController* gdc = GameServices::Owner();
    PlayerSave* save = GameServices::Save();
    if (gdc && save && save->data.prestigeCount > 0) {
        const auto& tables = gdc->Database().data.prestigeData.prestigeLevelData;
        // The first prestige uses row 0, so the count is lowered by one; the check above keeps it
        // from going below zero.
        size_t row = static_cast<size_t>(save->data.prestigeCount - 1);
        if (!tables.empty() && row < tables[0].data.size()) {
            m = tables[0].data[row].ticketMultiplier;
        } else {
            engine::Debug::LogError(displayName + ": no prestige row for prestige " +
                                    std::to_string(save->data.prestigeCount));
        }
    }
    // Set before the level check, so a ride with an empty table still gets its multiplier.
    ticketPriceMultipier = m;
    if (levels.empty()) {
        engine::Debug::LogError(displayName + ": Level array is null");
        return;
    }
    const auto* entry = save ? save->data.inventorySaveStructures.GetStructureSaveData(uid) : nullptr;
    // A level below 1 is treated like a missing entry. For a built ride with lv 12 and ten rows,
    // the row is min(11, 9) = 9.
    if (entry && entry->lv >= 1) {
        // A saved level beyond the table keeps the ride on its last row.
        size_t row = std::min(static_cast<size_t>(entry->lv - 1), levels.size() - 1);
        currentLevel = levels[row];
    } else {
        currentLevel = levels[0];
    }
}

void StructuresData::Upgrade() {
    if (const StructureLevelData* next = GetNextLevel()) currentLevel = *next;
    // Raised after the copy so that handlers read the new level; it is raised even when there was
    // no next row.
    onStructureLevelChanged.Invoke(this);
}

void StructuresData::Unlock() {
    onUnlock.Invoke(uniqueID);
}

const StructureLevelData* StructuresData::GetNextLevel() const {
    // Levels count from 1 and rows from 0, so the current level number is also the index of the
    // next row. At level 3 this gives row 3, which is level 4; at level 10 of ten rows the test
    // fails and the result is nullptr.
    if (currentLevel.thisLevel >= 0 && static_cast<size_t>(currentLevel.thisLevel) < levels.size())
        return &levels[static_cast<size_t>(currentLevel.thisLevel)];
    return nullptr;
}

const StructureLevelData* StructuresData::GetLastLevel() const {
    return levels.empty() ? nullptr : &levels.back();
}

// A factor of 0 or less is skipped instead of wiping out the price. A base of 100 with prestige 2,
// no booster and a skin sum of 1.5 gives 100 * 2 * 1.5 = 300.
SuperBigFloat StructuresData::PriceOf(const StructureLevelData& row) const {
    SuperBigFloat p = row.ticketPrice;
    if (ticketPriceMultipier > 0) p = p.Multiply(ticketPriceMultipier);
    if (softCurrencyMultiplier > 0) p = p.Multiply(softCurrencyMultiplier);
    float s = GetSkinsTicketPrice();
    if (s > 0) p = p.Multiply(s);
    return p;
}

SuperBigFloat StructuresData::NextLevelTicketPrice() const {
    const StructureLevelData* next = GetNextLevel();
    return next ? PriceOf(*next) : SuperBigFloat();
}

int StructuresData::NextLevelCapacity() const {
    const StructureLevelData* next = GetNextLevel();
    // On the last level only the skin bonus remains, so callers should check GetNextLevel before
    // showing this as a capacity.
    return (next ? next->capacity : 0) + GetSkinsCapacity();
}

float StructuresData::Duration() const {
    // A skin's Effect_Qty may be negative, and the floor keeps the cycle from dropping below zero.
    return std::max(0.0f, currentLevel.duration + GetSkinsDuration());
}

float StructuresData::NextLevelDuration() const {
    const StructureLevelData* next = GetNextLevel();
    return std::max(0.0f, (next ? next->duration : 0.0f) + GetSkinsDuration());
}

float StructuresData::ConsumeCooldown() const {
    float v = consumeCooldown;
    // The ride's own value wins when positive; otherwise the shared tuning value is used, or 0
    // while there is no data controller.
    if (v <= 0) {
        GameDataController* gdc = GameServices::Owner();
        v = gdc ? gdc->GameData().data.structureConsumeCooldown : 0.0f;
    }
    return std::max(0.0f, v);
}

float StructuresData::ReleaseCooldown() const {
    float v = releaseCooldown;
    if (v <= 0) {
        GameDataController* gdc = GameServices::Owner();
        v = gdc ? gdc->GameData().data.structureReleaseCooldown : 0.0f;
    }
    return std::max(0.0f, v);
}

namespace {

// Calls f for the ride's bought skins, passing over null entries. Nothing is cached, so a new
// purchase counts from the next call.
template <class F>
void ForBoughtSkins(const StructuresData& ride, F&& f) {
    PlayerSave* save = GameServices::Save();
    if (!save) return;
    for (const StructuresSkinsData* skin : ride.skinsDatas) {
        if (skin && save->data.skinsInventory.IsBoughtSkin(skin->uniqueID)) f(*skin);
    }
}

}  // namespace

float StructuresData::GetSkinsTicketPrice() const {
    float sum = 0;
    ForBoughtSkins(*this, [&](const StructuresSkinsData& s) {
        // Multipliers of several skins are added, not multiplied together: 1.5 and 2 make 3.5.
        if (s.data.Effect_Type == SkinsEffectType::Type::TicketPrice) sum += s.data.Effect_Multiplier;
    });
    return sum;
}

int StructuresData::GetSkinsCapacity() const {
    int sum = 0;
    ForBoughtSkins(*this, [&](const StructuresSkinsData& s) {
        // The fraction is cut off per skin before adding, so two skins of 1.5 seats give 2, not 3.
        if (s.data.Effect_Type == SkinsEffectType::Type::Capacity) sum += static_cast<int>(s.data.Effect_Qty);
    });
    return sum;
}

float StructuresData::GetSkinsDuration() const {
    float sum = 0;
    ForBoughtSkins(*this, [&](const StructuresSkinsData& s) {
        if (s.data.Effect_Type == SkinsEffectType::Type::Duration) sum += s.data.Effect_Qty;
    });
    return sum;
}

bool StructuresData::IsHardCurrencyCost() const {
    const StructureLevelData* last = GetLastLevel();
    return last && last->upgradeCostHardCurrency.IsGreater(0.0f);
}

int StructuresData::GetNextBoostLevel() const {
    for (const StructureLevelData& row : levels) {
        // Rows ascend by level, so the first match is the nearest milestone above the current
        // level. A result of 0 means none is left.
        if (row.thisLevel > currentLevel.thisLevel && row.levelTargetGemReward > 0) return row.thisLevel;
    }
    return 0;
}

int StructuresData::GetNextTargetLevelReward() const {
    for (const StructureLevelData& row : levels) {
        if (row.thisLevel > currentLevel.thisLevel && row.levelTargetGemReward > 0)
            return row.levelTargetGemReward;
    }
    return 0;
}

int StructuresData::GetPreviousBoostLevel() const {
    // thisLevel - 1 is the current level's own row, so a milestone just reached already counts as
    // the previous one. The loop ends at index 1, which leaves the first row out.
    int top = std::min(currentLevel.thisLevel - 1, static_cast<int>(levels.size()) - 1);
    for (int i = top; i >= 1; --i) {
        const StructureLevelData& row = levels[static_cast<size_t>(i)];
        if (row.levelTargetGemReward > 0) return row.thisLevel;
    }
    return 0;
}

float StructuresData::GetNextBoostLevelFillAmount() const {
    int next = GetNextBoostLevel();
    if (next == 0) return 0.0f;
    int previous = GetPreviousBoostLevel();
    if (next == previous) return 0.0f;
    // With milestones at 10 and 25, level 13 gives (13 - 10) / (25 - 10) = 0.2. Reaching 25 makes
    // it the previous milestone, so the bar starts again from 0.
    return static_cast<float>(currentLevel.thisLevel - previous) / static_cast<float>(next - previous);
}
