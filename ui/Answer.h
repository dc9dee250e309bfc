#pragma once
// One answer of a quiz question: the text on its control and whether it is the right one.

#include <string>

struct Answer {
    std::string name;
    bool correct = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("correct", correct);
    }
};
