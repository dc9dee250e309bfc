#pragma once
// What the sim reads of the shop: its groups top to bottom with each offer view's UID, price
// text and count-down text, the offer panel while it is open, and its forced openings.

#include <nlohmann/json.hpp>

class SimShop {
public:
    // {"open": bool, "groups": {"Gems": [{"uid", "price", "timer"}], ...},
    //  "info": the open offer panel's {"uid", "header", "price", "timer", "forced"}, or null,
    //  "forcedOpenings": the offer panel's forced openings since this launch,
    //  "forcedSeen": the offers the save records as forced once}.
    static nlohmann::ordered_json State();
    // Counts the forced openings from now on; called after each launch.
    static void Listen();
};
