/*
 * Finds prestige rows by position in the first table, so level 2 reads the third row whatever that
 * row's own prestigeLevel field says.
 */
#include "data/PrestigeData.h"

const PrestigeLevelData::Data* PrestigeData::GetPrestigeData(int playerPrestigeLevel) const {
    if (prestigeLevelData.empty()) return nullptr;
    const auto& rows = prestigeLevelData.front().data;
    const size_t index = static_cast<size_t>(playerPrestigeLevel < 0 ? 0 : playerPrestigeLevel);
    return index < rows.size() ? &rows[index] : nullptr;
}

int PrestigeData::RowCount() const {
    return prestigeLevelData.empty() ? 0 : static_cast<int>(prestigeLevelData.front().data.size());
}
