/*
 * Feeds the hold into the engine's count-down as a rate, so held time does not count.
 */
#include "park/PlayTime.h"

float PlayTime::Rate() {
    return IsHeld() ? 0.0f : 1.0f;
}

engine::Routine PlayTime::CountDown(float seconds) {
    return engine::CountDown(seconds, &PlayTime::Rate);
}

engine::Routine PlayTime::AtLeastOneFrame(float seconds) {
    return engine::CountDown(seconds, &PlayTime::Rate, true);
}
