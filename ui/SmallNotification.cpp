/*
 * Switches the badge and writes its label independently, so a missing badge is logged and the
 * label still gets its text; a count of 0 or less gives "!".
 */
#include "ui/SmallNotification.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

void SmallNotification::SetNotification(bool isOn, int count) {
    if (engine::GameObject* badge = objToSetActive.get()) {
        badge->SetActive(isOn);
    } else {
        engine::Debug::Log("SmallNotification : " + name() + " - objToSetActive is null.");
    }
    // A badge may be a plain dot without a label.
    if (engine::Text* label = notificationCountText.get())
        label->SetText(count > 0 ? std::to_string(count) : "!");
}
