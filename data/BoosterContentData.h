/*
 * Describes one booster as the shared ObjectData fields plus a nested group of figures. A visitor
 * passed to Fields gets the base fields first and then the group under the single name "data".
 */
#pragma once
// One booster ("BS00".."BS02" speed boosts, "BC00".."BC06" coin boosters).

#include <array>
#include <string>
#include <string_view>

#include "data/ObjectData.h"

struct BoosterContentData : ObjectData {
    struct Data {
        enum class BoosterType : int { Coin = 0, Speed = 1 };

        BoosterType Booster_Type = BoosterType::Coin;
        std::string Booster_Usage;  // as written in the sheet
        float Booster_Multiplier_Free = 0;
        float Booster_Duration_Free = 0;
        float Booster_CoolDown_Free = 0;
        float Booster_Multiplier = 0;
        float Booster_Duration = 0;
        float Booster_CoolDown = 0;

        // The visitor sees these quoted names, so renaming one changes the key it works with, even
        // if the member keeps its name.
        template <class V>
        void Fields(V& v) {
            v("Booster_Type", Booster_Type);
            v("Booster_Usage", Booster_Usage);
            v("Booster_Multiplier_Free", Booster_Multiplier_Free);
            v("Booster_Duration_Free", Booster_Duration_Free);
            v("Booster_CoolDown_Free", Booster_CoolDown_Free);
            v("Booster_Multiplier", Booster_Multiplier);
            v("Booster_Duration", Booster_Duration);
            v("Booster_CoolDown", Booster_CoolDown);
        }
    };

    Data data;

    // Booster_Duration_Free if above 0, else Booster_Duration if above 0, else -1 (permanent).
    float GetDuration() const;

    template <class V>
    void Fields(V& v) {
        ObjectData::Fields(v);
        v("data", data);
    }
};

// Position is the enum value: index 1 is Speed = 1. A new member needs its name at the matching
// index and a larger array size.
constexpr std::array<std::string_view, 2> EnumNames(BoosterContentData::Data::BoosterType) {
    return {"Coin", "Speed"};
}
