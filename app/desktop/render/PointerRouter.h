#pragma once
// Sends each pointer, wheel and key event either to the panels or to the game.
// A press that lands on a shown panel belongs to the panels until it is released:
// buttons and toggles act on release over the same control, sliders follow the
// pointer, scroll views follow a drag or the wheel, input fields take the keyboard,
// dropdowns open a list. Everything else is queued into the engine's Input, where
// the game's tap logic and the camera read it. Positions are engine pixels (origin
// bottom left).

#include <map>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/desktop/render/UiRenderer.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/UIWidgets.h"

namespace desktop {

class UiLayout;

class PointerRouter {
public:
    static constexpr float kDragThreshold = 8.0f;  // pixels before a press on a list becomes a scroll
    static constexpr float kWheelStep = 60.0f;     // pixels a list moves per wheel notch

    void MouseMove(glm::vec2 p, const UiLayout& ui, engine::Input& input);
    // Buttons as the engine numbers them: 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down, glm::vec2 p, const UiLayout& ui, engine::Input& input);
    void Wheel(glm::vec2 delta, glm::vec2 p, const UiLayout& ui, engine::Input& input);
    void Touch(int finger, engine::TouchPhase phase, glm::vec2 p, const UiLayout& ui, engine::Input& input);
    void Key(engine::KeyCode key, bool down, engine::Input& input);
    void TextInput(std::string_view utf8);

    bool editingText() const { return static_cast<bool>(focused_); }
    // Lets go of everything (the window lost focus): held buttons are released in the
    // engine too, so nothing stays pressed.
    void Reset(engine::Input& input);
    UiDrawState DrawState(double seconds) const;

private:
    struct Press {
        bool active = false;
        bool onUi = false;
        bool dragging = false;
        engine::ObjectId control;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::InputField> input;
        engine::Ref<engine::Dropdown> dropdown;
        engine::Ref<engine::ScrollRect> scroll;
        glm::vec2 overflow{0.0f};
        engine::UIRect sliderRect;
        glm::vec2 start{0.0f}, last{0.0f};
    };

    // Returns true when the press belongs to the panels.
    bool Begin(Press& press, glm::vec2 p, const UiLayout& ui);
    void Move(Press& press, glm::vec2 p);
    void End(Press& press, glm::vec2 p, const UiLayout& ui);
    void Unfocus();
    void UpdateHover(glm::vec2 p, const UiLayout& ui);

    Press mouse_;
    bool forwardedButton_[3] = {};
    bool swallowedButton_[3] = {};
    std::map<int, Press> uiFingers_;
    std::map<int, bool> forwardedFingers_;
    bool forwardedKey_[static_cast<size_t>(engine::KeyCode::Count)] = {};
    engine::Ref<engine::InputField> focused_;
    engine::Ref<engine::Dropdown> open_;
    engine::UIRect openRect_;
    engine::ObjectId hovered_;
    int hoveredRow_ = -1;
};

}  // namespace desktop
