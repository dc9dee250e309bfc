#pragma once
// One level row of a ride's level table.

#include <string>

#include "core/SuperBigFloat.h"

struct StructureLevelData {
    int thisLevel = 0;
    SuperBigFloat upgradeCostSoftCurrency;  // coin price of upgrading to the next level
    SuperBigFloat upgradeCostHardCurrency;  // gem price, for rides bought or repaired with gems
    SuperBigFloat ticketPrice;              // per rider, before multipliers
    float BoosterAdj = 0;                   // kept from the sheet; nothing reads it
    int capacity = 0;                       // seats, before skin bonuses
    float duration = 0;                     // one ride cycle, seconds
    int queueCount = 0;
    float unloadTime = 0;          // below 0 counts as 0
    int levelTargetGemReward = 0;  // above 0 marks a milestone level that pays gems

    // "Level " + thisLevel.
    std::string Label() const;

    template <class V>
    void Fields(V& v) {
        v("thisLevel", thisLevel);
        v("upgradeCostSoftCurrency", upgradeCostSoftCurrency);
        v("upgradeCostHardCurrency", upgradeCostHardCurrency);
        v("ticketPrice", ticketPrice);
        v("BoosterAdj", BoosterAdj);
        v("capacity", capacity);
        v("duration", duration);
        v("queueCount", queueCount);
        v("unloadTime", unloadTime);
        v("levelTargetGemReward", levelTargetGemReward);
    }
};
