/*
 * Declares a label whose canvas TurnOnOff switches, while DebugState sets its text and tints its
 * backgrounds.
 */
#pragma once
// A development state label over a ride, visitor or boat.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIWidgets.h"

class DebugTextWorldCanvas : public engine::Component {
public:
    bool use = true;
    engine::Ref<engine::GameObject> debugCanvas;
    // Indexed by DebugState's colorCode: 0 is green, 1 red and 2 blue.
    engine::Color debugColors[3] = {engine::colors::green, engine::colors::red, engine::colors::blue};
    // Each image in the list gets the same colour; empty entries are skipped.
    std::vector<engine::Ref<engine::Image>> debugbackground;
    engine::Ref<engine::Text> debugText;

    void TurnOnOff(bool on);
    void DebugState(const std::string& state, int colorCode);
};
