/*
 * Starts a timed loop on a press and stops it on the release or when the application loses focus,
 * all through the one routine slot kRepeat.
 */
#include "park/RapidUpgrade.h"

#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/UpgradeButton.h"

void RapidUpgrade::Awake() {
    if (btn && btn->upgradeButton)
        click_ = btn->upgradeButton->onClick.Subscribe([this] { OnButtonClick(); });
}

void RapidUpgrade::OnApplicationFocus(bool focused) {
    // The release may not arrive once focus is gone, which would leave the loop running.
    if (!focused) StopRoutine(kRepeat);
}

void RapidUpgrade::OnPointerDown() {
    StopRoutine(kRepeat);
    StartRoutine(kRepeat, Repeat());
}

void RapidUpgrade::OnPointerUp() {
    StopRoutine(kRepeat);
}

bool RapidUpgrade::IsRepeating() const {
    return IsRoutineRunning(kRepeat);
}

void RapidUpgrade::OnButtonClick() {
    // A click during a hold adds nothing.
    if (IsRepeating()) return;
    // Starting runs the first step at once: one upgrade, then the release.
    StartRoutine(kRepeat, Repeat());
    StopRoutine(kRepeat);
}

engine::Routine RapidUpgrade::Repeat() {
    while (btn && btn->IsCanUpgrade()) {
        float timer = kRepeatSeconds;
        // One wait ends per pass: a frame of 0.25 s ends a single wait of 0.1 s, and the excess is
        // dropped.
        while (timer > 0) {
            co_await engine::NextFrame{};
            timer -= engine::Time::deltaTime();
        }
    }
}
