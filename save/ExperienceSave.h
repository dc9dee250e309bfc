#pragma once
// Experience and park level as saved.

#include "core/SuperBigFloat.h"

class ExperienceSave {
public:
    SuperBigFloat currentExp;
    int lv = 0;
    bool isGetReward = false;

    // The amount is copied into currentExp (the same object stays, with its listeners);
    // Experience::SaveTo gives the experience shown.
    void UpdateExpSave(const SuperBigFloat& exp, int parkLevel, bool levelIsGetReward);

    template <class V>
    void Fields(V& v) {
        v("currentExp", currentExp);
        v("lv", lv);
        v("isGetReward", isGetReward);
    }
};
