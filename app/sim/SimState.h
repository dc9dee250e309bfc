#pragma once
// The sim's `state` object: one JSON snapshot of the running game.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

struct SimStateContext {
    bool worldSpawned = false;
    std::map<std::string, long> served;  // paid visitors per structure since the world spawned
};

class SimState {
public:
    static nlohmann::ordered_json Capture(const SimStateContext& context);
    // Every visitor handed out by a pier: where it is and what holds it.
    static nlohmann::ordered_json Visitors();
};
