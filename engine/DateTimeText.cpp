/*
 * Turns DateTime values into text and back in two families: a fixed month-first form written with
 * fmt and read by a small hand-made scanner, and per-culture forms that go through ICU. The
 * scanner reads a date, then an optional time, and accepts the text only when nothing is left over
 * and DateTime::TryFromCivil takes the fields. The culture side builds two ICU formats per culture
 * on first use and shares them from a cache. Where a culture is invariant or ICU yields no format,
 * both writing and reading drop back to the fixed form. The parsers assign their result only on
 * success.
 */
#include "engine/DateTimeText.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {
namespace {

// ---- reading ----

bool IsWhite(char c) {
    // The range from tab to carriage return also covers newline, vertical tab and form feed.
    // Comparing characters directly keeps the answer independent of the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A forward-only cursor over text it does not own, so the text must outlive it. A failed read may
// already have moved pos; the callers give up on failure instead of trying another form from the
// same place.
struct Reader {
    std::string_view s;
    size_t pos = 0;

    bool AtEnd() const { return pos >= s.size(); }
    // The '\0' at the end lets Take and the separator checks run past the text without a bounds
    // test of their own.
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // 1 to maxDigits digits; `count` tells how many were read.
    bool Number(int maxDigits, int& value, int& count) {
        value = 0;
        count = 0;
        while (!AtEnd() && IsDigit(s[pos]) && count < maxDigits) {
            value = value * 10 + (s[pos] - '0');
            ++pos;
            ++count;
        }
        // A digit still waiting after maxDigits fails the read, so "12345" with a limit of 4 is
        // refused instead of being split into 1234 and 5.
        return count > 0 && (AtEnd() || !IsDigit(s[pos]));
    }
    bool DateSeparator() { return Take('/') || Take('-'); }
    bool TimeSeparator() { return Take(':') || Take('_'); }
    void SkipWhite() {
        while (!AtEnd() && IsWhite(s[pos])) ++pos;
    }
};

// The width of the first number picks the order: four digits mean year first, one or two mean
// month first. "2026-12-23" and "12/23/2026" both give year 2026, month 12, day 23. Ranges are not
// checked here; TryParse leaves that to TryFromCivil.
bool ReadDate(Reader& r, int& year, int& month, int& day) {
    int a, b, c, na, nb, nc;
    if (!r.Number(4, a, na) || !r.DateSeparator() || !r.Number(2, b, nb) || !r.DateSeparator()) return false;
    if (na == 4) {  // yyyy/M/d
        if (!r.Number(2, c, nc)) return false;
        year = a;
        month = b;
        day = c;
        return true;
    }
    // A three-digit first number fits neither order, and a month-first date needs a full
    // four-digit year, so "12/23/26" fails.
    if (na > 2 || !r.Number(4, c, nc) || nc != 4) return false;  // M/d/yyyy
    month = a;
    day = b;
    year = c;
    return true;
}

// H:mm[:ss[.fffffff]] then an optional AM/PM; fills hour, minute, second and the fraction in ticks.
bool ReadTime(Reader& r, int& hour, int& minute, int& second, int64_t& fraction) {
    int n;
    if (!r.Number(2, hour, n) || !r.TimeSeparator() || !r.Number(2, minute, n)) return false;
    second = 0;
    fraction = 0;
    if (r.TimeSeparator()) {
        if (!r.Number(2, second, n)) return false;
        if (r.Take('.')) {
            // Each digit is worth a tenth of the one before: ".25" gives 2 * 1,000,000 + 5 *
            // 100,000 = 2,500,000 ticks. After seven digits the scale has reached 0, so further
            // digits are consumed but add nothing.
            int64_t scale = DateTime::kTicksPerSecond / 10;
            size_t start = r.pos;
            for (; !r.AtEnd() && IsDigit(r.Peek()); ++r.pos) {
                fraction += (r.Peek() - '0') * scale;
                scale /= 10;
            }
            // A point must be followed by at least one digit.
            if (r.pos == start) return false;
        }
    }
    // White space belongs to the time only when a marker follows it. Without one the cursor
    // returns here and the caller's end check decides about the rest.
    const size_t beforeMarker = r.pos;
    r.SkipWhite();
    char m = r.Peek();
    if (m == 'a' || m == 'A' || m == 'p' || m == 'P') {
        ++r.pos;
        if (!(r.Take('M') || r.Take('m'))) return false;
        const bool pm = m == 'p' || m == 'P';
        // With a marker the hour is on the 12-hour clock, so "13:00 PM" fails. "0:30 PM" fails
        // too, while "0:30 AM" is accepted as half past midnight.
        if (hour > 12 || (pm && hour == 0)) return false;
        // Folding 12 to 0 before adding the afternoon's 12 hours gets both edge cases right: 12 AM
        // becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
        if (hour == 12) hour = 0;
        if (pm) hour += 12;
    } else {
        r.pos = beforeMarker;
    }
    return true;
}

// ---- display ----

// The platform shows short dates with four-digit years, where ICU's patterns often have two.
icu::UnicodeString FourDigitYear(icu::UnicodeString pattern) {
    // Text between apostrophes in an ICU pattern is literal, so a 'y' inside it is not a year
    // field.
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u'y') continue;
        int32_t end = i;
        while (end < pattern.length() && pattern.charAt(end) == u'y') ++end;
        // One or two letters are widened, so "M/d/yy" becomes "M/d/yyyy"; a longer run stays. Only
        // the first year field is looked at.
        if (end - i < 3) pattern.replace(i, end - i, icu::UnicodeString(u"yyyy"));
        break;
    }
    return pattern;
}

// ICU puts no-break spaces in times ("9:53:33\u202FAM"); texts here use a plain space.
icu::UnicodeString PlainSpaces(icu::UnicodeString pattern) {
    pattern.findAndReplace(icu::UnicodeString(u'\u202F'), icu::UnicodeString(u' '));
    pattern.findAndReplace(icu::UnicodeString(u'\u00A0'), icu::UnicodeString(u' '));
    return pattern;
}

// The pattern stays empty when ICU hands back a format that is not a SimpleDateFormat.
icu::UnicodeString PatternOf(icu::DateFormat* f) {
    icu::UnicodeString pattern;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f)) simple->toPattern(pattern);
    return pattern;
}

// A null member means ICU gave no usable format, and the callers then write or read the fixed
// form.
struct CultureFormats {
    std::unique_ptr<icu::SimpleDateFormat> general;
    std::unique_ptr<icu::SimpleDateFormat> shortDate;
};

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern,
                                                  const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    // DateTime values carry no zone: show their fields as they are.
    f->setTimeZone(*icu::TimeZone::getGMT());
    // Proleptic Gregorian like DateTime itself (ICU switches to Julian before 1582 otherwise).
    if (auto* gregorian =
            dynamic_cast<icu::GregorianCalendar*>(const_cast<icu::Calendar*>(f->getCalendar()))) {
        status = U_ZERO_ERROR;
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    return f;
}

// Cached by the address of the culture, so a Culture passed here must stay alive at the same
// place. The returned reference stays valid as more cultures are added, because a std::map does
// not move its entries.
const CultureFormats& FormatsFor(const Culture& culture) {
    // Never destroyed, like the cultures they belong to.
    static auto* cache = new std::map<const Culture*, CultureFormats>();
    auto it = cache->find(&culture);
    if (it != cache->end()) return it->second;
    // The entry goes in before the formats are built, so a culture that fails is remembered with
    // null formats and is logged once, not on each call.
    CultureFormats& formats = (*cache)[&culture];
    // The numbers keyword makes ICU write the digits 0-9 even for locales that default to another
    // script.
    const icu::Locale locale((culture.IcuLocaleId() + "@numbers=latn").c_str());
    std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    if (date && time) {
        const icu::UnicodeString datePattern = PlainSpaces(FourDigitYear(PatternOf(date.get())));
        const icu::UnicodeString timePattern = PlainSpaces(PatternOf(time.get()));
        formats.shortDate = MakeFormat(datePattern, locale);
        formats.general = MakeFormat(datePattern + u' ' + timePattern, locale);
    }
    if (!formats.general || !formats.shortDate) {
        Debug::Log("DateTimeText: no date format for culture \"" + culture.Name() +
                   "\", using the invariant form");
    }
    return formats;
}

// ICU counts milliseconds from the Unix epoch and a millisecond is 10,000 ticks: one second after
// the epoch is 10,000,000 ticks, or 1000.0. Earlier times come out negative.
std::string FormatWith(const icu::SimpleDateFormat& f, DateTime t) {
    const double ms = static_cast<double>(t.ticks() - DateTime::UnixEpoch().ticks()) / 10'000.0;
    icu::UnicodeString text;
    f.format(ms, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string DateTimeText::Invariant(DateTime t) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.Month(), t.Day(), t.Year(), t.Hour(),
                       t.Minute(), t.Second());
}

bool DateTimeText::TryParse(std::string_view text, DateTime& out) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // One trailing 'Z' is dropped without shifting the time, since a DateTime carries no zone.
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);

    Reader r{text};
    int year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!ReadDate(r, year, month, day)) return false;
    if (!r.AtEnd()) {
        if (!r.Take('T') && !r.Take('t')) {
            if (!IsWhite(r.Peek())) return false;
            r.SkipWhite();
        }
        if (!ReadTime(r, hour, minute, second, fraction)) return false;
    }
    // Leftover text fails the whole parse, so "12/23/2026 09:53 x" is not read as far as it makes
    // sense.
    if (!r.AtEnd()) return false;
    DateTime t;
    if (!DateTime::TryFromCivil(year, month, day, hour, minute, second, t)) return false;
    // TryFromCivil takes whole seconds, so the fraction is added to its ticks afterwards.
    out = DateTime::FromTicks(t.ticks() + fraction);
    return true;
}

std::string DateTimeText::General(DateTime t, const Culture& culture) {
    if (culture.IsInvariant()) return Invariant(t);
    const CultureFormats& f = FormatsFor(culture);
    return f.general ? FormatWith(*f.general, t) : Invariant(t);
}

bool DateTimeText::TryParseGeneral(std::string_view text, DateTime& out, const Culture& culture) {
    if (culture.IsInvariant()) return TryParse(text, out);
    const CultureFormats& f = FormatsFor(culture);
    if (!f.general) return TryParse(text, out);
    // A copy: parsing with a shared format must not loosen it for the writers.
    icu::SimpleDateFormat format(*f.general);
    // A lenient ICU calendar would roll an impossible date such as month 13 over into the next
    // year; strict parsing refuses it.
    format.setLenient(false);
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate ms = format.parse(input, position);
    // ICU can stop early and still report success, so the end position must be the end of the
    // input as well.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return false;
    // Whole milliseconds in integers: a double of ticks would lose the last digits.
    constexpr double kMaxMs = 253'402'300'800'000.0;  // 10000-01-01 after the epoch
    // Written as a negated range so that a NaN fails too. The bounds also keep the multiplication
    // by 10,000 below well inside 64 bits.
    if (!(ms > -62'135'596'800'000.0 && ms < kMaxMs)) return false;
    out = DateTime::FromTicks(DateTime::UnixEpoch().ticks() + std::llround(ms) * 10'000);
    return true;
}

// Shares the cached entry with General but tests its own format, as the two are built separately.
std::string DateTimeText::ShortDate(DateTime t, const Culture& culture) {
    if (!culture.IsInvariant()) {
        const CultureFormats& f = FormatsFor(culture);
        if (f.shortDate) return FormatWith(*f.shortDate, t);
    }
    return fmt::format("{:02}/{:02}/{:04}", t.Month(), t.Day(), t.Year());
}

}  // namespace engine
