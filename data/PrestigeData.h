#pragma once
// The prestige tables; the game reads the first one only.

#include <vector>

#include "data/PrestigeLevelData.h"

struct PrestigeData {
    std::vector<PrestigeLevelData> prestigeLevelData;

    template <class V>
    void Fields(V& v) {
        v("prestigeLevelData", prestigeLevelData);
    }
};
