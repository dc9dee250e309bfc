#pragma once
// The wall clock. Game code asks here, never the system clock, so the sim and the
// tests can run on a fake clock that starts where they say and then moves with the
// engine's unscaled frame time.

#include "engine/DateTime.h"

namespace engine {

// Both clocks read at most DateTime::MaxValue (and at least MinValue): a date past the year
// 9999 has no text that the save's reader takes back, so the clock stops there.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local time

    // Fake clock: starts at `utc`; `followFrames` moves it by each frame's unscaled time.
    static void UseFake(DateTime utc, bool followFrames = true);
    static void UseSystem();
    static bool IsFake();
    static void SetFake(DateTime utc);               // jump (either way); fake clock only
    static void AdvanceFake(double seconds);         // only while following frames
    static void Skip(double seconds);                // moves the fake clock regardless, within the range
    static void SetLocalOffsetMinutes(int minutes);  // fake clock's local time offset (default 0)
};

}  // namespace engine
