#pragma once
// The sim's `state` object: one JSON snapshot of the running game.

#include <nlohmann/json.hpp>

struct SimStateContext {
    bool worldSpawned = false;
};

class SimState {
public:
    static nlohmann::ordered_json Capture(const SimStateContext& context);
};
