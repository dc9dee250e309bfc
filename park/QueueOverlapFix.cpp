/*
 * Keeps a visitor's IsDelayQueuing flag up until a countdown runs out, then clears it and destroys
 * this component; the countdown stands still while PlayTime is held.
 */
#include "park/QueueOverlapFix.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/PlayTime.h"
#include "park/Visitor.h"

void QueueOverlapFix::DelayQueue(float timer, Visitor* held) {
    delayTimer = timer;
    visitor = held;
    if (held) held->IsDelayQueuing = true;
}

void QueueOverlapFix::Update() {
    if (PlayTime::IsHeld()) return;
    if (delayTimer <= 0) {
        if (visitor) visitor->IsDelayQueuing = false;
        engine::Destroy(this);
        return;
    }
    delayTimer -= engine::Time::deltaTime();
}
