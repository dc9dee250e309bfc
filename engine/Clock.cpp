/*
 * Serves UTC and local time from one shared state that is either the system clock or a fake tick
 * count. UseFake switches to the fake and UseSystem switches back; SetFake, AdvanceFake and Skip
 * change nothing unless the fake is on. Frame time reaches the fake through AdvanceFake, which
 * hands it to Skip, where the count moves and is held within the DateTime range.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

struct ClockState {
    bool fake = false;
    bool follow = true;
    int64_t fakeTicks = 0;
    double carry = 0;  // sub-tick remainder of frame times
    int localOffsetMinutes = 0;
};

ClockState& State() {
    static ClockState s;
    return s;
}

DateTime SystemUtc() {
    using namespace std::chrono;
    auto now = time_point_cast<microseconds>(system_clock::now());
    int64_t us = now.time_since_epoch().count();
    // A tick is 100 ns, so each microsecond counts as 10 ticks.
    return DateTime::FromTicks(DateTime::UnixEpoch().ticks() + us * 10);
}

}  // namespace

DateTime Clock::UtcNow() {
    ClockState& s = State();
    return (s.fake ? DateTime::FromTicks(s.fakeTicks) : SystemUtc()).Clamped();
}

DateTime Clock::Now() {
    ClockState& s = State();
    // The offset can carry a time near either end of the range past it, so the sum is clamped
    // again.
    if (s.fake) return UtcNow().AddSeconds(s.localOffsetMinutes * 60.0).Clamped();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return SystemUtc().AddSeconds(static_cast<double>(local.tm_gmtoff)).Clamped();
}

void Clock::UseFake(DateTime utc, bool followFrames) {
    ClockState& s = State();
    s.fake = true;
    s.follow = followFrames;
    s.fakeTicks = utc.Clamped().ticks();
    // A remainder left from the earlier time must not leak into the new one.
    s.carry = 0;
}

void Clock::UseSystem() {
    State().fake = false;
}
bool Clock::IsFake() {
    return State().fake;
}

void Clock::SetFake(DateTime utc) {
    ClockState& s = State();
    if (!s.fake) return;
    s.fakeTicks = utc.Clamped().ticks();
    s.carry = 0;
}

void Clock::AdvanceFake(double seconds) {
    ClockState& s = State();
    if (s.fake && s.follow) Skip(seconds);
}

void Clock::Skip(double seconds) {
    ClockState& s = State();
    if (!s.fake || std::isnan(seconds)) return;
    // In doubles first: a skip of any size (1e300 s) stops at the ends of the range
    // instead of overflowing the ticks.
    const double ticks = seconds * DateTime::kTicksPerSecond + s.carry;
    const double target = static_cast<double>(s.fakeTicks) + ticks;
    if (!(target > static_cast<double>(DateTime::MinValue().ticks()))) {
        s.fakeTicks = DateTime::MinValue().ticks();
        s.carry = 0;
        return;
    }
    if (target >= static_cast<double>(DateTime::MaxValue().ticks())) {
        s.fakeTicks = DateTime::MaxValue().ticks();
        s.carry = 0;
        return;
    }
    // The cast drops the fraction and carry keeps it for the next call: 2.5 ticks add 2 now and
    // leave 0.5 waiting.
    auto whole = static_cast<int64_t>(ticks);
    s.carry = ticks - static_cast<double>(whole);
    s.fakeTicks += whole;
}

void Clock::SetLocalOffsetMinutes(int minutes) {
    State().localOffsetMinutes = minutes;
}

}  // namespace engine
