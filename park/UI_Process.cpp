/*
 * Runs one fill of a progress bar as a coroutine: PlayFillAnimation stores the length and restarts
 * Fill, which adds frame time to currentTimer and reports the fraction through SetFill. TapBoost,
 * Boost and AddTimer change fields that the running loop picks up as it goes.
 */
#include "park/UI_Process.h"

#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/PlayTime.h"

void UI_Process::Initialize() {
    if (bar) bar->SetActive(false);
    SetFill(0.0f);
}

float UI_Process::fillAmount() const {
    return fillImage ? fillImage->fillAmount : 0.0f;
}

void UI_Process::SetFill(float f) {
    if (fillImage) fillImage->SetFillAmount(f);
    onFillAmountChange.Invoke(f);
}

void UI_Process::PlayFillAnimation(float fillTimer, bool facility) {
    timer = fillTimer;
    isFacility = facility;
    currentTimer = 0;
    StopRoutine(kFill);
    StartRoutine(kFill, Fill());
}

engine::Routine UI_Process::Fill() {
    SetFill(0.0f);
    if (bar) bar->SetActive(true);
    const float max = timer;
    // Waits first, then counts, exactly like the ride's cycle timer, so both end together.
    while (currentTimer < max) {
        co_await engine::NextFrame{};
        if (!PlayTime::IsHeld()) {
            GameDataController* gdc = GameServices::Owner();
            bool paused = gdc && gdc->gameData && gdc->GameData().data.isPauseAutomaticFacility;
            if (isTapBoost || isBoost) {
                // The powers replace the normal rate instead of adding to it: a tap power of 2
                // with a boost of 3 advances 5 seconds per second. This branch comes first, so a
                // boosted facility fills even while automatic running is paused.
                currentTimer += (tapBoostPower + boostPower) * engine::Time::deltaTime();
            } else if (!(paused && isFacility)) {
                currentTimer += engine::Time::deltaTime();
            }
            SetFill(max > 0 ? currentTimer / max : 1.0f);
        }
    }
    if (bar) bar->SetActive(false);
}

void UI_Process::TapBoost(bool isOn, float power) {
    tapBoostPower = isOn ? power : 0.0f;
    isTapBoost = isOn;
}

void UI_Process::Boost(bool isOn, float power) {
    boostPower = isOn ? power : 0.0f;
    isBoost = isOn;
}
