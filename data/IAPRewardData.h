#pragma once
// A shop reward's icon, by uniqueID.

#include "data/ObjectData.h"

struct IAPRewardData : ObjectData {
    template <class V>
    void Fields(V& v) {
        ObjectData::Fields(v);
    }
};
