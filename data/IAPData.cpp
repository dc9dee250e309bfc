/*
 * Searches the shop catalogue in order and returns pointers into iapContents, which dangle once
 * that vector reallocates.
 */
#include "data/IAPData.h"

const IAPContentData* IAPData::GetIAPContentData(const std::string& uid) const {
    for (const IAPContentData& offer : iapContents) {
        if (offer.UID == uid) return &offer;
    }
    return nullptr;
}

const IAPContentData* IAPData::GetIAPContentDataByStructuresReward(
    const std::string& structuresReward) const {
    if (structuresReward.empty()) return nullptr;
    for (const IAPContentData& offer : iapContents) {
        // Use is not checked, so an unlisted offer can match.
        if (offer.StructureReward == structuresReward) return &offer;
    }
    return nullptr;
}
