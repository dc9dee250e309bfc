#pragma once
// The shop catalogue.

#include <string>
#include <vector>

#include "data/IAPContentData.h"

struct IAPData {
    std::vector<IAPContentData> iapContents;

    // The first offer with this UID, or nullptr.
    const IAPContentData* GetIAPContentData(const std::string& uid) const;
    // The first offer whose StructureReward is this ride, or nullptr. An empty text is no
    // ride, so it finds nothing (rather than the first offer without a ride).
    const IAPContentData* GetIAPContentDataByStructuresReward(const std::string& structuresReward) const;

    template <class V>
    void Fields(V& v) {
        v("iapContents", iapContents);
    }
};
