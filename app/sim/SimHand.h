#pragma once
// The hand that makes a script's presses and taps. Without one, the sim presses the
// widgets and taps the park directly; the window gives a hand that moves its mouse and
// clicks, so a script's taps take the same path as a player's.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class SimHand {
public:
    virtual ~SimHand() = default;
    // A click on a button; the reason when it cannot be made there.
    virtual std::string Press(engine::Button& button) = 0;
    // A click on a toggle, which flips it.
    virtual std::string Press(engine::Toggle& toggle) = 0;
    // A press held for `seconds` of game time, then released.
    virtual std::string Hold(engine::Button& button, double seconds) = 0;
    // A tap on the park at a screen point (pixels, origin bottom left).
    virtual std::string Tap(glm::vec2 point) = 0;
    // F1 pressed and released on the keyboard; false when this hand has no keyboard (the
    // sim then gives the key to the game itself).
    virtual bool PressF1() { return false; }
};
