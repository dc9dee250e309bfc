#pragma once
// The highest rank of one task, kept by the task panel.

#include <string>

struct TaskMaxLevelData {
    std::string uid;
    int maxLv = 0;

    template <class V>
    void Fields(V& v) {
        v("uid", uid);
        v("maxLv", maxLv);
    }
};
