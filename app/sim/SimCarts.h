#pragma once
// The sim's eyes on a roller coaster's train.

#include <nlohmann/json.hpp>

class Structures;

class SimCarts {
public:
    // For a coaster, each cart's place along the track, front of the pool first, in rounds of
    // the track (its track animation's normalised time: it grows by 1 over a ride's cycle and
    // goes back to the cart's rest place when the cycle ends). Null for any other ride.
    static nlohmann::ordered_json Carts(Structures* ride);
};
