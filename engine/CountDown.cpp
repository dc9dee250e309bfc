/*
 * Counts seconds down by scaled frame time; the test after the wait gives a zero count its one
 * frame.
 */
#include "engine/CountDown.h"

#include "engine/Time.h"

namespace engine {

Routine CountDown(float seconds, std::function<float()> rate, bool atLeastOneFrame) {
    if (seconds <= 0 && !atLeastOneFrame) co_return;
    do {
        co_await NextFrame{};
        const float r = rate ? rate() : 1.0f;
        if (r != 0) seconds -= r * Time::deltaTime();
    } while (seconds > 0);
}

}  // namespace engine
