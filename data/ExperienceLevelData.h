#pragma once
// One row of the park-level table.

#include <string>

#include "core/SuperBigFloat.h"

struct ExperienceLevelData {
    bool isGetReward = false;  // run-time: this level's reward has been collected
    int parkLevel = 0;
    SuperBigFloat experienceNeeded;  // total experience at which this level is reached
    std::string rewardType1;         // as written in the sheet; nothing reads it
    std::string rewardVar1;          // a ride's uniqueID that becomes available, or empty
    std::string rewardType2;
    std::string rewardVar2;
    float coinQuantity = 0;
    float gemQuantity = 0;

    // "<size=70%>THEME PARK Lv.</size>" + parkLevel.
    std::string Label() const;

    template <class V>
    void Fields(V& v) {
        v("parkLevel", parkLevel);
        v("experienceNeeded", experienceNeeded);
        v("rewardType1", rewardType1);
        v("rewardVar1", rewardVar1);
        v("rewardType2", rewardType2);
        v("rewardVar2", rewardVar2);
        v("coinQuantity", coinQuantity);
        v("gemQuantity", gemQuantity);
    }
};
