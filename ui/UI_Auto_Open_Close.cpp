/*
 * Awake hooks every panel that is set; from then on the panels' own events drive the object's
 * active state.
 */
#include "ui/UI_Auto_Open_Close.h"

#include "engine/GameObject.h"
#include "ui/UI_Panel.h"

void UI_Auto_Open_Close::Awake() {
    for (auto& panel : uiPanels) {
        if (!panel) continue;
        subscriptions_.push_back(panel->OnTurnOn.Subscribe([this] {
            if (obj) obj->SetActive(false);
        }));
        subscriptions_.push_back(panel->OnTurnOff.Subscribe([this] {
            if (obj) obj->SetActive(true);
        }));
    }
}
