/*
 * Supplies event start times in whole seconds from the engine clock.
 */
#include "save/TimedEvent.h"

#include "engine/Clock.h"

int64_t TimedEvent::NowUnix() {
    return engine::Clock::UtcNow().ToUnixSecondsWhole();
}
