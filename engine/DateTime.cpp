/*
 * Converts between a tick count that starts at 0001-01-01 and calendar dates, Unix seconds and ISO
 * 8601 text. Dates go through a day number: DaysFromCivil makes it from year, month and day, and
 * CivilFromDays undoes it for the Year, Month and Day getters. Time of day is read straight from
 * the remainder of the ticks. FromCivil trusts its input, while TryFromCivil and TryParseIso8601
 * check theirs and leave the output untouched on failure.
 */
#include "engine/DateTime.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Shift so the year starts in March; the algorithm works on eras of 400 years.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down to their
    // era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Counting from March puts the leap day last, so month lengths follow one formula: 153 days
    // for each five months. April 1 gives (153 * 1 + 2) / 5 = 31, the days of March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 400 * 365 + 97 leap days = 146097 days. For 0001-01-01 the year
    // shifts to 0 and doe is 306, so the result is day 0.
    const int64_t daysFrom0000_03_01 = era * 146097 + doe;
    // 0000-03-01 to 0001-01-01 is 306 days.
    return daysFrom0000_03_01 - 306;
}

// The inverse of DaysFromCivil, using the same March years and eras; the two must change together.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 31 gives (155 + 2) / 153 = 1, which is April, and the day
    // works out as 1.
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the March year before, so they get their calendar
    // year back.
    year = static_cast<int>(y + (month <= 2));
}

// Reads a field of fixed width and moves pos past it only when the whole width was a number.
bool ReadInt(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    auto [p, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    if (ec != std::errc() || p != text.data() + pos + digits) return false;
    pos += digits;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days, no day of an invalid month can pass a range check.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Nothing is checked here; TryFromCivil is the entry for values that may be out of range.
    int64_t days = DaysFromCivil(year, month, day);
    int64_t seconds = days * 86400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(seconds * kTicksPerSecond + millisecond * 10'000LL);
}

bool DateTime::TryFromCivil(int year, int month, int day, int hour, int minute, int second, DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // February 29 passes in 2000 but not in 1900, which is no leap year.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    out = FromCivil(year, month, day, hour, minute, second);
    return true;
}

DateTime DateTime::Clamped() const {
    if (ticks_ < MinValue().ticks_) return MinValue();
    if (ticks_ > MaxValue().ticks_) return MaxValue();
    return *this;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // Rounds to the nearest tick, as a double often can't hold a decimal fraction exactly.
    return DateTime(UnixEpoch().ticks_ + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks_ - UnixEpoch().ticks_) / kTicksPerSecond;
}

int64_t DateTime::ToUnixSecondsWhole() const {
    int64_t t = ticks_ - UnixEpoch().ticks_;
    // Taking the remainder off first makes the division exact: 19,000,000 ticks lose 9,000,000 and
    // give 1 second.
    return (t - Mod(t, kTicksPerSecond)) / kTicksPerSecond;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays((ticks_ - Mod(ticks_, kTicksPerDay)) / kTicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>(Mod(ticks_, kTicksPerDay) / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(Mod(ticks_, 3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(Mod(ticks_, 60 * kTicksPerSecond) / kTicksPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(Mod(ticks_, kTicksPerSecond) / 10'000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    int64_t days = (ticks_ - Mod(ticks_, kTicksPerDay)) / kTicksPerDay;
    // Day 0 gives 1 for Monday, so Sunday is 0 and Saturday is 6.
    return static_cast<int>(Mod(days + 1, 7));
}

int DateTime::DayOfYear() const {
    int y = Year();
    // January 1 is day 1, so February 1 is 31 + 1 = 32.
    return static_cast<int>((ticks_ - FromCivil(y, 1, 1).ticks_) / kTicksPerDay) + 1;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // The result isn't held to the range; a caller that needs that adds Clamped().
    return DateTime(ticks_ + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

std::string DateTime::ToIso8601() const {
    // Fractions of a second are dropped, so a parsed text with a fraction doesn't come back in
    // full.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", Year(), Month(), Day(), Hour(), Minute(),
                       Second());
}

// Accepts a date alone, or a date with hours and minutes and then optional seconds, fraction and
// "Z". A time that is left out is midnight.
bool DateTime::TryParseIso8601(std::string_view text, DateTime& out) {
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!ReadInt(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadInt(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadInt(text, pos, 2, d))
        return false;
    int64_t fractionTicks = 0;
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return false;
        ++pos;
        if (!ReadInt(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadInt(text, pos, 2, mi)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadInt(text, pos, 2, s)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                // The first digit is worth a tenth of a second: ".25" adds 2 * 1,000,000 + 5 *
                // 100,000 = 2,500,000 ticks. After seven digits the scale is 0, so further digits
                // are read but add nothing.
                int64_t scale = kTicksPerSecond / 10;
                size_t start = pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    fractionTicks += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                if (pos == start) return false;
            }
        }
        if (pos < text.size() && text[pos] == 'Z') ++pos;
    }
    // Anything left over fails the parse, including a numeric zone such as "+02:00".
    if (pos != text.size()) return false;
    DateTime t;
    if (!TryFromCivil(y, mo, d, h, mi, s, t)) return false;
    out = DateTime(t.ticks_ + fractionTicks);
    return true;
}

}  // namespace engine
