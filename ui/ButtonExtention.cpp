/*
 * Start hooks OnClick to the button and applies the stored marks. Each accepted click switches the
 * button off and runs CoolDown, which switches it back on. Disabling the component cuts that wait
 * short, so the button is never left dead.
 */
#include "ui/ButtonExtention.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

engine::Button* ButtonExtention::Target() {
    // Looked up on demand, because OnEnable and OnDisable need the button as well as Start.
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    return button.get();
}

void ButtonExtention::Start() {
    if (engine::Button* b = Target()) {
        click_ = b->onClick.Subscribe([this] { OnClick(); });
    } else {
        engine::Debug::Log("ButtonExtention : " + name() + " - button is null.");
    }
    // Brings both mark objects in line with the flags' initial values.
    ToggleNotifications(isNotificationOn);
    ToggleLocks(isLocked);
}

void ButtonExtention::OnDisable() {
    // Also when only this component is switched off: the cool-down must not end later.
    StopRoutine(kCoolDown);
    MakeInteractable();
}

void ButtonExtention::MakeInteractable() {
    if (engine::Button* b = Target()) b->interactable = true;
}

void ButtonExtention::OnClick() {
    // A duration of zero or less turns the cool-down off.
    if (coolDownDuration <= 0.0f || !isActiveAndEnabled()) return;
    if (engine::Button* b = Target()) b->interactable = false;
    StartRoutine(kCoolDown, CoolDown());
}

engine::Routine ButtonExtention::CoolDown() {
    co_await engine::RealSeconds{coolDownDuration};
    MakeInteractable();
}

void ButtonExtention::ToggleNotifications(bool isOn) {
    isNotificationOn = isOn;
    if (engine::GameObject* mark = notificationObj.get()) mark->SetActive(isOn);
}

void ButtonExtention::ToggleLocks(bool isOn) {
    isLocked = isOn;
    if (engine::GameObject* mark = lockObj.get()) mark->SetActive(isOn);
}
