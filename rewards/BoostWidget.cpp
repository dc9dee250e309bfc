/*
 * Shows a boost's remaining seconds and hides itself when none are left. The time lives in the
 * separate timer object; StartCountDown adds to it and starts the routine that redraws the text.
 * Initialize detaches the timer before hiding the badge, as a child would be switched off with it.
 */
#include "rewards/BoostWidget.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "rewards/BoostWidgetTimer.h"

void BoostWidget::Awake() {
    if (boostWidgetTimer) expired_ = boostWidgetTimer->onTimerExpired.Subscribe([this] { OnTimerExpired(); });
}

void BoostWidget::OnDestroy() {
    expired_.Reset();
}

void BoostWidget::OnEnable() {
    // Shown again while time is left: the display restarts.
    if (boostWidgetTimer && boostWidgetTimer->Timer() > 0) StartCountDown(0);
}

void BoostWidget::Initialize() {
    if (boostWidgetTimer) {
        boostWidgetTimer->transform()->SetParent(nullptr);
    } else {
        engine::Debug::LogError("BoostWidget: boostWidgetTimer missing");
    }
    gameObject()->SetActive(false);
}

std::string BoostWidget::SecondsText(float remaining) {
    // All the whole seconds left: the seconds part of minutes and seconds read "0s" for a
    // fresh doubled boost of 60 s, and 15s with 75 s to go.
    const long seconds = remaining > 0 ? static_cast<long>(std::floor(static_cast<double>(remaining))) : 0;
    return std::to_string(seconds) + "s";
}

void BoostWidget::StartCountDown(float duration) {
    if (!boostWidgetTimer) {
        engine::Debug::LogError("BoostWidget: boostWidgetTimer missing");
        return;
    }
    // Time adds up: 30 s granted with 20 s left gives 50 s.
    boostWidgetTimer->AddTimer(duration);
    gameObject()->SetActive(true);
    // Activation may already have started the routine through OnEnable; stopping it first leaves
    // just one. Under a hidden parent none starts here, and OnEnable does it later.
    StopRoutine(kCountDown);
    if (gameObject()->activeInHierarchy()) StartRoutine(kCountDown, CountDown());
}

void BoostWidget::OnTimerExpired() {
    gameObject()->SetActive(false);
}

engine::Routine BoostWidget::CountDown() {
    while (boostWidgetTimer && boostWidgetTimer->Timer() > 0) {
        if (timerTxt) timerTxt->text = SecondsText(boostWidgetTimer->Timer());
        // Just under a second, leaving room for the frame that overshoots; the text is read from
        // the timer anew, so errors do not add up.
        float wait = 0.99f;
        while (wait > 0) {
            co_await engine::NextFrame{};
            wait -= engine::Time::deltaTime();
        }
    }
    gameObject()->SetActive(false);
    co_await engine::NextFrame{};
}
