#pragma once
// The sim's player actions: each presses the real buttons of the game's panels, the way
// a player would, and says what went wrong when it cannot.

#include <functional>
#include <string>

namespace engine {
class Button;
}
class SimHand;

class SimPlayer {
public:
    // Whether the object at `path` is shown; whether the panel UI/`name` is open.
    static bool Shown(const std::string& path);
    static bool PanelShown(const std::string& name);
    // The hand that presses from now on (the window's mouse), or none to press directly.
    static void SetHand(SimHand* hand);
    static SimHand* Hand();

    // Each returns an empty text on success, else the reason.
    static std::string Click(const std::string& path);
    // A press of this button as a player's finger makes it, through the tutorial's overlay.
    static std::string Press(engine::Button& button);
    static std::string Open(const std::string& panel);
    static std::string Upgrade(const std::string& uid);
    static std::string LevelUp(bool doubled);
    static std::string Collect(bool doubled);
    static std::string ClaimTask(const std::string& uid);
    static std::string ClaimQuest();
    static std::string ClaimDaily();
    static std::string Prestige();
    static std::string Continue();
    // Presses a hold-to-repeat card, runs the game for `seconds`, releases it.
    static std::string Hold(const std::string& path, double seconds, const std::function<void(double)>& run);
};
