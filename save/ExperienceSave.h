#pragma once
// Experience and park level as saved.

#include "core/SuperBigFloat.h"

class Experience;

class ExperienceSave {
public:
    SuperBigFloat currentExp;
    int lv = 0;
    bool isGetReward = false;

    // Takes the experience shown: the amount is copied into currentExp (the same object
    // stays, with its listeners), lv and isGetReward come from the current level row.
    void UpdateExpSave(const SuperBigFloat& exp, int parkLevel, bool levelIsGetReward);
    void UpdateExpSave(const Experience& experience);

    template <class V>
    void Fields(V& v) {
        v("currentExp", currentExp);
        v("lv", lv);
        v("isGetReward", isGetReward);
    }
};
