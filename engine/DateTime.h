#pragma once
// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00, the way the
// game's date arithmetic and texts expect it. No time zone is attached: the clock
// hands out UTC and local values and callers keep track of which is which.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    DateTime() = default;
    static DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    // Month 1-12, day 1-31; values outside their ranges are not checked here (see TryFromCivil).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static bool TryFromCivil(int year, int month, int day, int hour, int minute, int second, DateTime& out);
    static DateTime FromUnixSeconds(double seconds);
    static DateTime UnixEpoch() { return FromCivil(1970, 1, 1); }
    // The first and last instants with a four-digit year: every date text the game writes and
    // reads lies between them.
    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(FromCivil(10000, 1, 1).ticks_ - 1); }
    // The time clamped to [MinValue, MaxValue].
    DateTime Clamped() const;

    int64_t ticks() const { return ticks_; }
    double ToUnixSeconds() const;
    int64_t ToUnixSecondsWhole() const;  // truncated toward negative infinity

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1-366
    DateTime Date() const { return DateTime(ticks_ - Mod(ticks_, kTicksPerDay)); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
    }

    // "2026-12-23T09:53:33Z" (seconds precision, optional fraction and 'Z' when parsing).
    std::string ToIso8601() const;
    static bool TryParseIso8601(std::string_view text, DateTime& out);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    static int64_t Mod(int64_t a, int64_t b) { return ((a % b) + b) % b; }
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
};

}  // namespace engine
