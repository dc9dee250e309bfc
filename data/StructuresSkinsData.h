#pragma once
// A ride skin: its effect, its price and the model it puts on the ride.

#include <string>

#include "data/ObjectData.h"
#include "data/SkinsEffectType.h"

struct StructuresSkinsData : ObjectData {
    struct Data {
        std::string Target_Structure;  // the ride's uniqueID
        SkinsEffectType::Type Effect_Type = SkinsEffectType::Type::None;
        float Effect_Qty = 0;         // added seats (whole part) or added duration
        float Effect_Multiplier = 0;  // added ticket-price multiplier
        int Unlock_At_Lv = 0;         // below 1: free from the start
        float Price = 0;              // gems

        template <class V>
        void Fields(V& v) {
            v("Target_Structure", Target_Structure);
            v("Effect_Type", Effect_Type);
            v("Effect_Qty", Effect_Qty);
            v("Effect_Multiplier", Effect_Multiplier);
            v("Unlock_At_Lv", Unlock_At_Lv);
            v("Price", Price);
        }
    };

    Data data;
    std::string model;  // the skin's object template, by name (the scenes resolve it)

    template <class V>
    void Fields(V& v) {
        ObjectData::Fields(v);
        v("data", data);
        v("model", model);
    }
};
