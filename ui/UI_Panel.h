#pragma once
// Shows and hides one panel of the game, with scene-wired callbacks and code events.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UI_Panel : public engine::Component {
public:
    using NoArg = engine::Event<>;

    bool ShowOnAwake = false;
    bool HideOnAwake = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    NoArg OnTurnOnEvent;   // scene-wired
    NoArg OnTurnOffEvent;  // scene-wired
    NoArg OnTurnOn;
    NoArg OnTurnOff;

    // The name the panel is known by outside the game (the sim's state lists panels by it).
    std::string panelName;

    void Awake() override;

    void Show() { ShowHide(true); }
    void Hide() { ShowHide(false); }
    void ShowHide(bool show);
    bool IsShown() const;

private:
    std::vector<engine::Subscription> closeSubscriptions_;
};
