#pragma once
// The sim's hold on the developer panel: `debug NAME [ARGS]` presses or sets one of its
// controls by field name, `key F1` presses the key that opens and closes it, and state
// reports what the panel shows.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class SimDebug {
public:
    // `debug NAME [ARGS]`: an empty text on success, else the reason.
    //   buttons: `debug giveMeMoneyButton [AMOUNT [NOTATION [CURRENCY]]]` (CURRENCY 0 coins,
    //   1 gems, 2 silver tickets, 3 hearts), `debug cheatIdleEarningButton [AMOUNT [UNIT]]`
    //   (UNIT 0 seconds, 1 minutes, 2 hours), every other button without arguments;
    //   toggles: `debug NAME true|false`; sliders: `debug NAME VALUE`; input fields:
    //   `debug NAME TEXT`; drop-downs: `debug NAME INDEX`.
    // Controls inside the panel answer only while it is open (`debug debugButton` opens it).
    static std::string Debug(const std::vector<std::string>& args);
    // `key F1`: down for one frame and up again, through the window's keyboard when a hand
    // has one, else straight into the game's input; `frames` runs the game.
    static std::string Key(const std::string& key, engine::Engine& engine,
                           const std::function<void(long)>& frames);
    // {"open", "fireworks", "status", "texts": {resolution, renderScale, timeScale},
    //  "toggles": {name: on}, "sliders": {name: value}, "inputs": {name: text},
    //  "dropdowns": {name: index}}; null without a panel, {"hidden": true} outside
    //  development builds.
    static nlohmann::ordered_json State();
};
