/*
 * Drives upgrades from one routine slot shared by holds and single clicks. A press starts Repeat,
 * and a release or loss of focus stops it; a lone click starts and stops it in one go.
 */
#include "ui/RapidUpgrade.h"

#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "ui/UpgradeButton.h"

void RapidUpgrade::Awake() {
    if (!btn || !btn->upgradeButton) return;
    engine::Button* button = btn->upgradeButton.get();
    click_ = button->onClick.Subscribe([this] { OnButtonClick(); });
    down_ = button->onPointerDown.Subscribe([this] { OnPointerDown(); });
    up_ = button->onPointerUp.Subscribe([this] { OnPointerUp(); });
}

void RapidUpgrade::OnApplicationFocus(bool focused) {
    // The release may never arrive once the window has lost focus, so the hold ends here.
    if (focused) return;
    pressed_ = false;
    StopRoutine(kRepeat);
}

void RapidUpgrade::OnPointerDown() {
    pressed_ = true;
    StopRoutine(kRepeat);
    StartRoutine(kRepeat, Repeat());
}

void RapidUpgrade::OnPointerUp() {
    pressed_ = false;
    StopRoutine(kRepeat);
}

bool RapidUpgrade::IsRepeating() const {
    return IsRoutineRunning(kRepeat);
}

void RapidUpgrade::OnButtonClick() {
    // A click during a hold, or the one that ends it, adds nothing.
    if (pressed_ || IsRepeating()) return;
    // Starting runs the first step at once: one upgrade, then the release.
    StartRoutine(kRepeat, Repeat());
    StopRoutine(kRepeat);
}

engine::Routine RapidUpgrade::Repeat() {
    // The call both upgrades and reports whether it could, so it must run exactly once per step.
    while (btn && btn->IsCanUpgrade()) {
        float timer = kRepeatSeconds;
        // Overshoot is not carried over: with frames of 0.03 s a step takes four frames, or 0.12
        // s.
        while (timer > 0) {
            co_await engine::NextFrame{};
            timer -= engine::Time::deltaTime();
        }
    }
}
