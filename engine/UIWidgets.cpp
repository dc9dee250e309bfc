/*
 * Turns taps and value changes on widgets into events. The press handlers first check the widget's
 * own flag and then its ancestors, while the value setters skip both checks, so code can set a
 * widget the player cannot use. Setters store the new value before raising the event and stay
 * silent when nothing changes, so a listener that sets the same value again does not recurse.
 */
#include "engine/UIWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // Blending logarithms gives a geometric mean: width ratio 2 and height ratio 1 at match 0.5
    // scale by 1.414.
    float byWidth = std::log(screen.x / referenceResolution.x);
    float byHeight = std::log(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

bool IsInteractableInHierarchy(const Component& widget) {
    if (!widget.isActiveAndEnabled()) return false;
    // The walk starts at the widget's own object, and an interactable group never overrides a
    // blocking one further up.
    for (const Transform* t = widget.transform(); t; t = t->parent()) {
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>()) {
            if (!group->interactable) return false;
        }
    }
    return true;
}

bool Button::Click() {
    if (!interactable || !IsInteractableInHierarchy(*this)) return false;
    onClick.Invoke();
    onAnyClick.Invoke();
    return true;
}

bool Button::PointerDown() {
    if (!interactable || !IsInteractableInHierarchy(*this)) return false;
    held_ = true;
    onPointerDown.Invoke();
    return true;
}

void Button::PointerUp() {
    // Only a press that went down comes up, even if the button was hidden meanwhile.
    if (!held_) return;
    // Cleared before the event, so a listener that calls PointerUp again raises nothing.
    held_ = false;
    onPointerUp.Invoke();
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.Invoke(isOn);
}

bool Toggle::Click() {
    if (!interactable || !IsInteractableInHierarchy(*this)) return false;
    SetIsOn(!isOn);
    return true;
}

void Slider::SetValue(float v) {
    // The bounds are sorted because clamp is undefined when the lower one exceeds the upper.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    onValueChanged.Invoke(text);
}

void Dropdown::SetValue(int v) {
    // Without options the upper bound below would be -1, under the lower bound 0.
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

}  // namespace engine
