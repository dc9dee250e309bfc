#pragma once
// One quiz question with its answers in sheet order.

#include <string>
#include <vector>

#include "ui/Answer.h"

struct Question {
    std::string name;
    std::vector<Answer> answers;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("answers", answers);
    }
};
