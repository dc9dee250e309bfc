/*
 * Overwrites the saved experience, level and reward flag together.
 */
#include "save/ExperienceSave.h"

void ExperienceSave::UpdateExpSave(const SuperBigFloat& exp, int parkLevel, bool levelIsGetReward) {
    currentExp.Clone(exp);
    lv = parkLevel;
    isGetReward = levelIsGetReward;
}
