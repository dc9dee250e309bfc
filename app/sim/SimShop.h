#pragma once
// What the sim reads of the shop: its groups top to bottom with each offer view's UID, price
// text and count-down text, and the offer panel while it is open.

#include <nlohmann/json.hpp>

class SimShop {
public:
    // {"open": bool, "groups": {"Gems": [{"uid", "price", "timer"}], ...},
    //  "info": the open offer panel's {"uid", "header", "price", "timer", "forced"}, or null}.
    static nlohmann::ordered_json State();
};
