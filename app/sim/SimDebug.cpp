/*
 * Drives the developer panel by control name and reports its contents as JSON. Debug first checks
 * that the panel exists, is allowed and is open, then looks the name up as a button, toggle,
 * slider, input field and drop-down in that order; buttons have their fields filled before they
 * are pressed. Presses and the F1 key go through the script's hand when one is set, while the
 * other controls are set directly. Errors travel back as text, and an empty text means success.
 * Unlike SimPlayer's presses, these do not ask the tutorial whether it blocks the button.
 */
#include "app/sim/SimDebug.h"

#include <cmath>

#include "app/sim/SimHand.h"
#include "app/sim/SimPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIWidgets.h"
#include "ui/DebugPanel.h"

using nlohmann::ordered_json;

namespace {

// Empty text is turned away before the panel's reader sees it, and a negative number after it was
// read.
bool WholeNumber(const std::string& text, long long& out) {
    return !text.empty() && DebugPanel::ReadWholeNumber(text, out) && out >= 0;
}

std::string SetDropdown(engine::Dropdown& d, const std::string& name, const std::string& arg) {
    long long i = 0;
    // The signed type lets the index be compared directly and keeps count - 1 from wrapping when
    // there are no options. With three options, indexes 0 to 2 pass and 3 is refused.
    const long long count = static_cast<long long>(d.options.size());
    if (!WholeNumber(arg, i) || i >= count)
        return name + ": expected an index from 0 to " + std::to_string(count - 1) + ", got '" + arg + "'";
    d.SetValue(static_cast<int>(i));
    return {};
}

std::string Press(engine::Button& button, const std::string& name) {
    // A button can be enabled itself while a parent hides it, so both conditions are tested,
    // before a hand is asked to reach it.
    if (!button.interactable || !button.gameObject()->activeInHierarchy())
        return name + " cannot be pressed now";
    // The window's hand clicks the drawn button (the open button is the F1 key there); the
    // sim presses it.
    if (SimHand* hand = SimPlayer::Hand()) {
        // A hand without a keyboard returns false, and the open button is then clicked like any
        // other.
        if (name == "debugButton" && hand->PressF1()) return {};
        if (std::string error = hand->Press(button); !error.empty()) return error;
        return {};
    }
    button.Click();
    return {};
}

// The arguments of the two buttons that read the panel's fields before they act.
std::string FillFields(DebugPanel& panel, const std::string& name, const std::vector<std::string>& a) {
    // The first entry is the control's name, so the list must never be empty: the subtraction
    // would wrap. For "giveMeMoneyButton 50 2", n is 2.
    const size_t n = a.size() - 1;
    if (name == "giveMeMoneyButton") {
        if (n > 3) return name + ": expected at most AMOUNT NOTATION CURRENCY";
        long long amount = 0;
        // The amount is checked before any control is changed, so a bad one leaves the panel as it
        // was. The number itself is only a check; the field later receives the text as typed.
        if (n >= 1 && !WholeNumber(a[1], amount))
            return name + ": expected a whole amount of at least 0, got '" + a[1] + "'";
        if (n >= 2 && panel.currencyNotationDropdown) {
            if (auto e = SetDropdown(*panel.currencyNotationDropdown, name + " notation", a[2]); !e.empty())
                return e;
        }
        if (n >= 3 && panel.currencyTypeDropdown) {
            if (auto e = SetDropdown(*panel.currencyTypeDropdown, name + " currency", a[3]); !e.empty())
                return e;
        }
        // Without an amount the field keeps its present text, and the button acts on that.
        if (n >= 1 && panel.currencyInputField) panel.currencyInputField->SetText(a[1]);
        return {};
    }
    if (name == "cheatIdleEarningButton") {
        if (n > 2) return name + ": expected at most AMOUNT UNIT";
        long long amount = 0;
        if (n >= 1 && !WholeNumber(a[1], amount))
            return name + ": expected a whole amount of at least 0, got '" + a[1] + "'";
        if (n >= 2 && panel.idleEarningDropdown) {
            // The unit is an index into the drop-down's options, so its range follows the panel
            // and is not fixed here.
            if (auto e = SetDropdown(*panel.idleEarningDropdown, name + " unit", a[2]); !e.empty()) return e;
        }
        if (n >= 1 && panel.idleEarningInputField) panel.idleEarningInputField->SetText(a[1]);
        return {};
    }
    if (n > 0) return name + " takes no arguments";
    return {};
}

}  // namespace

std::string SimDebug::Debug(const std::vector<std::string>& a) {
    DebugPanel* panel = DebugPanel::Instance.get();
    if (!panel) return "there is no developer panel in this scene";
    if (panel->IsHiddenForGood()) return "the developer panel is hidden outside development builds";
    const std::string& name = a[0];
    // The button that opens the panel has to work while the panel is closed; the other controls
    // must wait until it is open.
    const bool toggles = name == "debugButton";
    if (!toggles && !panel->IsOpen())
        return "the developer panel is closed (debug debugButton or key F1 opens it)";

    // Buttons come before the argument count check below because they may take none or several
    // arguments, while the other controls need exactly one value.
    if (engine::Button* button = panel->ButtonNamed(name)) {
        if (std::string error = FillFields(*panel, name, a); !error.empty()) return error;
        return Press(*button, name);
    }
    if (a.size() != 2) {
        // The lookups only choose the message, so that a misspelt name is not reported as a
        // missing value.
        const bool known = panel->ToggleNamed(name) || panel->SliderNamed(name) ||
                           panel->InputFieldNamed(name) || panel->DropdownNamed(name);
        if (!known) return "no developer-panel control named '" + name + "'";
        return name + ": expected one value";
    }
    const std::string& v = a[1];
    if (engine::Toggle* toggle = panel->ToggleNamed(name)) {
        if (v != "true" && v != "false") return name + ": expected true or false, got '" + v + "'";
        toggle->SetIsOn(v == "true");
        return {};
    }
    if (engine::Slider* slider = panel->SliderNamed(name)) {
        size_t used = 0;
        float value = 0;
        try {
            value = std::stof(v, &used);
        } catch (...) {
            used = 0;
        }
        // stof stops at the first character it cannot use: "1.5x" reads 1.5 with 3 of 4 characters
        // used, and is refused. It also accepts "nan", which would pass both range comparisons,
        // hence the finite test.
        if (used != v.size() || !std::isfinite(value) || value < slider->minValue || value > slider->maxValue)
            return name + ": expected a number from " + std::to_string(slider->minValue) + " to " +
                   std::to_string(slider->maxValue) + ", got '" + v + "'";
        slider->SetValue(value);
        return {};
    }
    if (engine::InputField* field = panel->InputFieldNamed(name)) {
        field->SetText(v);
        return {};
    }
    if (engine::Dropdown* dropdown = panel->DropdownNamed(name)) return SetDropdown(*dropdown, name, v);
    return "no developer-panel control named '" + name + "'";
}

std::string SimDebug::Key(const std::string& key, engine::Engine& engine,
                          const std::function<void(long)>& frames) {
    if (key != "F1") return "expected F1, got '" + key + "'";
    if (SimHand* hand = SimPlayer::Hand(); hand && hand->PressF1()) return {};
    // The press and the release are queued around separate frames, so the game runs one frame with
    // the key down and another after it is up.
    engine.input().QueueKey(engine::KeyCode::F1, true);
    frames(1);
    engine.input().QueueKey(engine::KeyCode::F1, false);
    frames(1);
    return {};
}

ordered_json SimDebug::State() {
    DebugPanel* panel = DebugPanel::Instance.get();
    if (!panel) return nullptr;
    if (panel->IsHiddenForGood()) return {{"hidden", true}};
    ordered_json j;
    j["open"] = panel->IsOpen();
    j["fireworks"] = panel->IsFireworksRunning();
    j["status"] = panel->statusText;
    j["texts"] = {{"resolution", panel->resolutionText},
                  {"renderScale", panel->renderScaleText},
                  {"timeScale", panel->timeScaleText}};
    ordered_json toggles = ordered_json::object();
    for (const std::string& name : panel->ToggleNames()) {
        // A listed control that the panel does not have is left out of the object instead of being
        // reported with a made-up value; the groups below do the same.
        if (engine::Toggle* t = panel->ToggleNamed(name)) toggles[name] = t->isOn;
    }
    j["toggles"] = toggles;
    ordered_json sliders = ordered_json::object();
    for (const char* name : {"resolutionSlider", "renderScaleSlider", "timeScaleSlider"}) {
        if (engine::Slider* s = panel->SliderNamed(name)) sliders[name] = s->value;
    }
    j["sliders"] = sliders;
    ordered_json inputs = ordered_json::object();
    for (const char* name : {"currencyInputField", "idleEarningInputField"}) {
        if (engine::InputField* f = panel->InputFieldNamed(name)) inputs[name] = f->text;
    }
    j["inputs"] = inputs;
    ordered_json dropdowns = ordered_json::object();
    for (const char* name : {"currencyTypeDropdown", "currencyNotationDropdown", "idleEarningDropdown"}) {
        if (engine::Dropdown* d = panel->DropdownNamed(name)) dropdowns[name] = d->value;
    }
    j["dropdowns"] = dropdowns;
    return j;
}
