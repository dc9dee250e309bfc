#pragma once
// Extras of a menu button: a short cool-down after each click (so a double tap does not
// buy twice), a notification mark and a lock mark.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ButtonExtention : public engine::Component {
public:
    engine::Ref<engine::Button> button;  // empty: the one on this object
    float coolDownDuration = 1.0f;       // real seconds without clicks after a click
    bool isNotificationOn = false;
    bool isLocked = false;
    engine::Ref<engine::GameObject> notificationObj;
    engine::Ref<engine::GameObject> lockObj;

    void Start() override;
    void OnEnable() override { MakeInteractable(); }
    void OnDisable() override;

    void ToggleNotifications(bool isOn);
    void ToggleLocks(bool isOn);

private:
    enum Slot { kCoolDown };
    engine::Button* Target();
    void OnClick();
    void MakeInteractable();
    engine::Routine CoolDown();

    engine::Subscription click_;
};
