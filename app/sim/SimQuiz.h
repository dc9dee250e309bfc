#pragma once
// The sim's side of the quiz (isleopolis-sim --quiz): the player's presses on its screens
// and what `state` shows of it.

#include <string>

#include <nlohmann/json_fwd.hpp>

class SimQuiz {
public:
    // Presses Play on the start or the result screen; the reason when it cannot.
    static std::string Play();
    // Taps answer slot `slot` (from 1, top to bottom) of the shown question.
    static std::string Answer(const std::string& slot);
    // The quiz as `state` shows it, or null when no quiz runs.
    static nlohmann::ordered_json State();
};
