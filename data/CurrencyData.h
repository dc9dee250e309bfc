#pragma once
// A currency's icon and name, as shown in counters and reward slots.

#include "data/CurrencyType.h"
#include "data/ObjectData.h"

struct CurrencyData : ObjectData {
    CurrencyType currencyType = CurrencyType::soft;

    template <class V>
    void Fields(V& v) {
        ObjectData::Fields(v);
        v("currencyType", currencyType);
    }
};
