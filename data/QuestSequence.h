#pragma once
// The difficulties of successive random quests, cycled.

#include <vector>

struct QuestSequence {
    std::vector<int> difficultSeq;

    template <class V>
    void Fields(V& v) {
        v("difficultSeq", difficultSeq);
    }
};
