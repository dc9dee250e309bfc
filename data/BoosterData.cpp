/*
 * Finds a booster by a linear scan that passes over empty slots.
 */
#include "data/BoosterData.h"

BoosterContentData* BoosterData::GetData(const std::string& uid) const {
    for (const auto& booster : data) {
        if (booster && booster->uniqueID == uid) return booster.get();
    }
    return nullptr;
}
