#pragma once
// What the guided first play allows the sim's player: the step that runs, the pages'
// OK buttons, and whether a tap on a button or the park would get through the page's
// dimmed overlay, as it would for a finger.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

class SimTutorial {
public:
    // {"step": "01", "name": "Welcome"} while a step runs, else null.
    static nlohmann::ordered_json State();
    // Empty outside the tutorial, else " (the tutorial is at step 02 "BuildStructure")",
    // to say why something is not offered yet.
    static std::string Where();
    // Empty when a tap on this button (or, without one, on the park) would get through;
    // otherwise what holds it back.
    static std::string Blocks(const engine::GameObject* button);
    // Presses the OK button of the page that is shown; returns the reason when there is none.
    static std::string Ok();
};
