#pragma once
// The prestige tables; the game reads the first one only.

#include <vector>

#include "data/PrestigeLevelData.h"

struct PrestigeData {
    std::vector<PrestigeLevelData> prestigeLevelData;

    // The row of the first table for this prestige level (a negative level counts as 0), or
    // nullptr past the table's end or without a table.
    const PrestigeLevelData::Data* GetPrestigeData(int playerPrestigeLevel) const;
    // Rows of the first table: how many prestiges there are.
    int RowCount() const;

    template <class V>
    void Fields(V& v) {
        v("prestigeLevelData", prestigeLevelData);
    }
};
