#pragma once
// The sim's ears: the sound objects playing, and a sound played by name.

#include <string>

#include <nlohmann/json.hpp>

class SimSound {
public:
    // [{"name": "SFX - PanelOpen", "sound": "PanelOpen", "clip": "panel_open",
    //   "state": "playing", "volume": 0.7}, ...] in pool order.
    static nlohmann::ordered_json Sounds();
    // Plays the named sound once (`sfx NAME`). Empty, or the reason it cannot.
    static std::string Play(const std::string& name);
};
