/*
 * Switches the panel object on or off and then invokes the matching events, the scene-wired one
 * before the code one; the close buttons take the same path through Hide.
 */
#include "ui/UI_Panel.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

void UI_Panel::Awake() {
    // Sets the object directly, so neither event fires here. With both flags set, hiding wins
    // because it runs last.
    if (ShowOnAwake && panel) panel->SetActive(true);
    if (HideOnAwake && panel) panel->SetActive(false);
    for (auto& button : closeButtons) {
        if (button) closeSubscriptions_.push_back(button->onClick.Subscribe([this] { Hide(); }));
    }
}

void UI_Panel::ShowHide(bool show) {
    if (panel) {
        panel->SetActive(show);
    } else {
        engine::Debug::LogError("Panel canvas missing!");
    }
    if (show) {
        OnTurnOnEvent.Invoke();
        OnTurnOn.Invoke();
    } else {
        OnTurnOffEvent.Invoke();
        OnTurnOff.Invoke();
    }
}

bool UI_Panel::IsShown() const {
    return panel && panel->activeInHierarchy();
}
