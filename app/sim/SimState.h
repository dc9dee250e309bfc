#pragma once
// The sim's `state` object: one JSON snapshot of the running game.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Ref.h"

class World;

struct SimStateContext {
    bool worldSpawned = false;
    engine::Ref<World> world;
    std::map<std::string, long> served;    // paid visitors per structure since the world spawned
    std::map<std::string, int> maxRiders;  // the most riders a structure started a cycle with
    std::map<std::string, long> leftBy;    // visitors taken out of the park, by their home pier
    long leftByOtherPier = 0;              // ... by a pier they did not come by
    int peakVisitors = 0;                  // the world's visitor count at its highest, frame by frame
    // The tutorial's funnel events of this launch: step number, step name, play time.
    std::vector<std::vector<std::string>> funnel;
};

class SimState {
public:
    static nlohmann::ordered_json Capture(const SimStateContext& context);
    // Every visitor handed out by a pier: where it is and what holds it.
    static nlohmann::ordered_json Visitors();
};
