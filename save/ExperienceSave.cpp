#include "save/ExperienceSave.h"

#include "save/Experience.h"

void ExperienceSave::UpdateExpSave(const SuperBigFloat& exp, int parkLevel, bool levelIsGetReward) {
    currentExp.Clone(exp);
    lv = parkLevel;
    isGetReward = levelIsGetReward;
}

void ExperienceSave::UpdateExpSave(const Experience& experience) {
    UpdateExpSave(experience.CurrentExp(), experience.CurrentLevel().parkLevel,
                  experience.CurrentLevel().isGetReward);
}
