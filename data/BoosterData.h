#pragma once
// Every booster. Boosters are assets with identity: they stay at one address while the
// database is loaded.

#include <memory>
#include <string>
#include <vector>

#include "data/BoosterContentData.h"

struct BoosterData {
    std::vector<std::unique_ptr<BoosterContentData>> data;

    // The first booster with this uniqueID, or nullptr.
    BoosterContentData* GetData(const std::string& uid) const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
