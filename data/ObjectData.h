#pragma once
// The base of every named design asset (currencies, rides, boosters, skins, shop rewards).

#include <string>

struct ObjectData {
    std::string icon;  // picture: a sprite name; empty for none
    std::string displayName;
    std::string uniqueID;  // what every look-up, the save file and the spreadsheet go by
    std::string description;

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("displayName", displayName);
        // Data files must name every asset; saves and other visitors see a plain field.
        if constexpr (requires { v.Required("uniqueID", uniqueID); }) {
            v.Required("uniqueID", uniqueID);
        } else {
            v("uniqueID", uniqueID);
        }
        v("description", description);
    }
};
