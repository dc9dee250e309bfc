/*
 * Counts a boost down frame by frame, announcing its expiry once.
 */
#include "rewards/BoostWidgetTimer.h"

#include "engine/Time.h"

void BoostWidgetTimer::Update() {
    if (timer <= 0) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0) onTimerExpired.Invoke();
}
