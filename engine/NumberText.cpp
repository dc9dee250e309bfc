#include "engine/NumberText.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"

namespace engine {
namespace {

enum class Kind : char { shortest, general, fixed, number, exponent, currency };

struct Form {
    Kind kind = Kind::shortest;
    bool upper = true;
    int precision = -1;  // -1: the format's own default
};

// A letter and at most two digits; anything else is not a format we know.
bool ParseFormat(std::string_view f, Form& s) {
    if (f.empty()) return true;
    if (f.size() > 3) return false;
    int p = -1;
    if (f.size() > 1) {
        p = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            p = p * 10 + (f[i] - '0');
        }
    }
    s.upper = f[0] >= 'A' && f[0] <= 'Z';
    switch (f[0]) {
        case 'G':
        case 'g':
            s.kind = p <= 0 ? Kind::shortest : Kind::general;
            break;
        case 'R':
        case 'r':
            s.kind = Kind::shortest;  // the round-trip form takes no precision
            p = -1;
            break;
        case 'F':
        case 'f':
            s.kind = Kind::fixed;
            break;
        case 'N':
        case 'n':
            s.kind = Kind::number;
            break;
        case 'E':
        case 'e':
            s.kind = Kind::exponent;
            break;
        case 'C':
        case 'c':
            s.kind = Kind::currency;
            break;
        default:
            return false;
    }
    s.precision = p;
    return true;
}

void LogBadFormatOnce(std::string_view format) {
    static std::set<std::string, std::less<>> logged;
    if (logged.find(format) != logged.end()) return;
    logged.emplace(format);
    Debug::Log("NumberText: unknown number format \"" + std::string(format) + "\", using the default text");
}

// Decimal digits d[0..n) with d[0] standing at 10^exp.
struct Digits {
    char d[128];
    int n = 0;
    int exp = 0;
};

// Reads "d.ddde+XX" as written by std::to_chars in scientific form.
void ReadScientific(const char* p, const char* last, Digits& out) {
    out.n = 0;
    for (; p < last && *p != 'e'; ++p) {
        if (*p != '.') out.d[out.n++] = *p;
    }
    ++p;  // 'e'
    bool negative = *p == '-';
    ++p;
    int e = 0;
    for (; p < last; ++p) e = e * 10 + (*p - '0');
    out.exp = negative ? -e : e;
}

// x = m * 2^e with m odd (x > 0, finite).
struct Binary {
    uint64_t m;
    int e;
};

Binary Decompose(double x) {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int zeros = std::countr_zero(m);
    return Binary{m >> zeros, e + zeros};
}

// True when x is exactly (N + 1/2) * 10^q for a whole N. Written as m * 2^e with m odd, that
// is e == q - 1 and, for q > 0, 5^q dividing m.
bool IsMidpoint(double x, int q) {
    const Binary b = Decompose(x);
    if (b.e != q - 1) return false;
    if (q <= 0) return true;
    if (q > 22) return false;  // 5^23 exceeds every mantissa
    uint64_t p5 = 1;
    for (int i = 0; i < q; ++i) p5 *= 5;
    return b.m % p5 == 0;
}

// Adds one unit in the last digit; 9.99 becomes 10.0 (one exponent up, same digit count).
void Increment(Digits& d) {
    for (int i = d.n - 1; i >= 0; --i) {
        if (d.d[i] != '9') {
            ++d.d[i];
            return;
        }
        d.d[i] = '0';
    }
    d.d[0] = '1';
    ++d.exp;
}

// x rounded to p significant digits (1 <= p <= 100), exact midpoints away from zero.
// std::to_chars rounds correctly but sends ties to even, so one extra digit is asked for:
// only a '5' there leaves the decision open, and the binary value settles it.
void RoundSignificant(double x, int p, Digits& d) {
    char buf[160];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p);
    ReadScientific(buf, r.ptr, d);
    const char last = d.d[p];
    d.n = p;
    if (last != '5') {
        if (last > '5') Increment(d);
        return;
    }
    if (IsMidpoint(x, d.exp - p + 1)) {
        Increment(d);
        return;
    }
    r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p - 1);
    ReadScientific(buf, r.ptr, d);
}

void Shortest(float x, Digits& d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    ReadScientific(buf, r.ptr, d);
}

void Shortest(double x, Digits& d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    ReadScientific(buf, r.ptr, d);
}

char* WriteExponent(char* p, int exp, int minDigits, bool upper) {
    *p++ = upper ? 'E' : 'e';
    *p++ = exp < 0 ? '-' : '+';
    const int a = exp < 0 ? -exp : exp;
    if (minDigits >= 3 && a < 100) *p++ = '0';
    if (a < 10) *p++ = '0';
    return std::to_chars(p, p + 8, a).ptr;
}

// The general form of the digits: fixed unless the exponent is >= maxDigits or <= -5.
char* WriteGeneral(char* p, Digits& d, int maxDigits, bool upper) {
    while (d.n > 1 && d.d[d.n - 1] == '0') --d.n;
    const int x = d.exp;
    if (x + 1 > maxDigits || x < -4) {
        *p++ = d.d[0];
        if (d.n > 1) {
            *p++ = '.';
            std::memcpy(p, d.d + 1, static_cast<size_t>(d.n - 1));
            p += d.n - 1;
        }
        return WriteExponent(p, x, 2, upper);
    }
    if (x >= 0) {
        for (int i = 0; i <= x; ++i) *p++ = i < d.n ? d.d[i] : '0';
        if (d.n > x + 1) {
            *p++ = '.';
            std::memcpy(p, d.d + x + 1, static_cast<size_t>(d.n - x - 1));
            p += d.n - x - 1;
        }
        return p;
    }
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -x - 1; ++i) *p++ = '0';
    std::memcpy(p, d.d, static_cast<size_t>(d.n));
    return p + d.n;
}

// x (>= 0, finite) with p decimals, exact midpoints away from zero. A midpoint at p decimals
// is exactly an odd multiple of 2^-(p+1); its text with p+1 decimals is exact and ends in 5.
char* WriteFixed(char* p, char* end, double x, int decimals) {
    if (x != 0 && Decompose(x).e == -(decimals + 1)) {
        auto r = std::to_chars(p, end, x, std::chars_format::fixed, decimals + 1);
        char* last = r.ptr - 1;     // the 5
        if (decimals == 0) --last;  // and the point
        for (char* q = last; q > p;) {
            --q;
            if (*q == '.') continue;
            if (*q != '9') {
                ++*q;
                return last;
            }
            *q = '0';
        }
        std::memmove(p + 1, p, static_cast<size_t>(last - p));
        *p = '1';
        return last + 1;
    }
    return std::to_chars(p, end, x, std::chars_format::fixed, decimals).ptr;
}

// Inserts ',' every three digits of the whole part of the ASCII text [p, end).
char* Group(char* p, char* end) {
    char* point = std::find(p, end, '.');
    const long whole = point - p;
    const long commas = whole > 3 ? (whole - 1) / 3 : 0;
    if (commas == 0) return end;
    std::memmove(point + commas, point, static_cast<size_t>(end - point));
    char* dst = point + commas;
    char* src = point;
    for (long i = 0; i < whole; ++i) {
        if (i > 0 && i % 3 == 0) *--dst = ',';
        *--dst = *--src;
    }
    return end + commas;
}

// Copies the ASCII text, putting the culture's symbols in place of '.', ',' and '-'.
void AppendLocalised(std::string& out, const char* s, size_t n, const Culture& culture) {
    if (culture.HasAsciiSymbols()) {
        out.append(s, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        switch (s[i]) {
            case '.':
                out += culture.DecimalSeparator();
                break;
            case ',':
                out += culture.GroupSeparator();
                break;
            case '-':
                out += culture.NegativeSign();
                break;
            default:
                out += s[i];
        }
    }
}

icu::NumberFormat* CurrencyFormatter(const Culture& culture, int precision) {
    // Never destroyed: formatting may still happen while statics are torn down.
    static auto* cache = new std::map<std::pair<const Culture*, int>, std::unique_ptr<icu::NumberFormat>>();
    auto& slot = (*cache)[{&culture, precision}];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale((culture.IcuLocaleId() + "@numbers=latn").c_str());
        std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createCurrencyInstance(locale, status));
        if (U_FAILURE(status) || !f) {
            Debug::Log("NumberText: no currency format for culture \"" + culture.Name() + "\"");
            return nullptr;
        }
        f->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
        if (precision >= 0) {
            f->setMinimumFractionDigits(precision);
            f->setMaximumFractionDigits(precision);
        }
        slot = std::move(f);
    }
    return slot.get();
}

template <class T>
void AppendNumber(std::string& out, T value, const Form& form, const Culture& culture) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    constexpr int kDefaultDigits = std::is_same_v<T, float> ? 7 : 15;
    const bool negative = std::signbit(value);
    const T a = negative ? -value : value;
    char buf[704];
    char* const end = buf + sizeof buf;
    char* p = buf;
    if (negative) *p++ = '-';
    Digits d;
    switch (form.kind) {
        case Kind::shortest:
            Shortest(a, d);
            p = WriteGeneral(p, d, std::max(d.n, kDefaultDigits), form.upper);
            break;
        case Kind::general:
            if (a == 0) {
                *p++ = '0';
            } else {
                RoundSignificant(static_cast<double>(a), form.precision, d);
                p = WriteGeneral(p, d, form.precision, form.upper);
            }
            break;
        case Kind::fixed:
            p = WriteFixed(p, end, static_cast<double>(a), form.precision < 0 ? 2 : form.precision);
            break;
        case Kind::number: {
            char* start = p;
            p = Group(start, WriteFixed(p, end - 160, static_cast<double>(a),
                                        form.precision < 0 ? 2 : form.precision));
            break;
        }
        case Kind::exponent: {
            const int decimals = form.precision < 0 ? 6 : form.precision;
            if (a == 0) {
                d.n = decimals + 1;
                d.exp = 0;
                std::memset(d.d, '0', static_cast<size_t>(d.n));
            } else {
                RoundSignificant(static_cast<double>(a), decimals + 1, d);
            }
            *p++ = d.d[0];
            if (d.n > 1) {
                *p++ = '.';
                std::memcpy(p, d.d + 1, static_cast<size_t>(d.n - 1));
                p += d.n - 1;
            }
            p = WriteExponent(p, d.exp, 3, form.upper);
            break;
        }
        case Kind::currency: {
            if (culture.IsInvariant()) {
                // The invariant culture has no money of its own: the generic sign, "(¤n)" when negative.
                std::string number;
                AppendNumber(number, a, Form{Kind::number, true, form.precision}, culture);
                out += negative ? "(\xC2\xA4" + number + ")" : "\xC2\xA4" + number;
                return;
            }
            icu::NumberFormat* f = CurrencyFormatter(culture, form.precision);
            if (!f) {
                AppendNumber(out, value, Form{Kind::number, true, form.precision}, culture);
                return;
            }
            // ICU gets the value as the decimal that prints for it, so 2.675f is 2.675 and rounds to 2.68.
            char dec[64];
            auto r = std::to_chars(dec, dec + sizeof dec, value);
            UErrorCode status = U_ZERO_ERROR;
            icu::Formattable number(icu::StringPiece(dec, static_cast<int32_t>(r.ptr - dec)), status);
            icu::UnicodeString text;
            f->format(number, text, status);
            if (U_FAILURE(status)) {
                AppendNumber(out, value, Form{Kind::number, true, form.precision}, culture);
                return;
            }
            text.toUTF8String(out);
            return;
        }
    }
    AppendLocalised(out, buf, static_cast<size_t>(p - buf), culture);
}

template <class T>
void AppendFormatted(std::string& out, T value, std::string_view format, const Culture& culture) {
    Form form;
    if (!ParseFormat(format, form)) {
        LogBadFormatOnce(format);
        form = Form{};
    }
    AppendNumber(out, value, form, culture);
}

// ---- parsing ----

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Length of the culture symbol at s[pos], or 0. A no-break space in a symbol also accepts a
// plain space, which is what people type for the French and Swedish group separators.
size_t Match(std::string_view s, size_t pos, std::string_view symbol) {
    if (symbol.empty() || pos >= s.size()) return 0;
    if (s.size() - pos >= symbol.size() && s.compare(pos, symbol.size(), symbol) == 0) return symbol.size();
    if ((symbol == "\xC2\xA0" || symbol == "\xE2\x80\xAF") && s[pos] == ' ') return 1;
    return 0;
}

// A leading sign: the culture's, or a plain '-' or '+'. Returns its length.
size_t Sign(std::string_view s, const Culture& culture, bool& negative) {
    negative = false;
    if (size_t k = Match(s, 0, culture.NegativeSign())) {
        negative = true;
        return k;
    }
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        return 1;
    }
    return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

template <class T>
bool ParseReal(std::string_view text, T& out, const Culture& culture) {
    const std::string_view s = Trim(text);
    bool negative = false;
    size_t i = Sign(s, culture, negative);
    const std::string_view rest = s.substr(i);
    if (EqualsNoCase(rest, "infinity") || rest == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsNoCase(rest, "nan")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }

    // Copy the number into the plain form std::from_chars reads: digits, '.', digits, 'e', exponent.
    std::string num;
    int wholeDigits = 0;  // after leading zeros
    int fractionDigits = 0;
    int fractionZeros = -1;  // zeros after the point before the first other digit, while the whole part is 0
    bool point = false;
    bool sawDigit = false;
    for (; i < s.size();) {
        const char c = s[i];
        if (IsDigit(c)) {
            sawDigit = true;
            if (!point) {
                if (wholeDigits > 0 || c != '0') {
                    num += c;
                    ++wholeDigits;
                }
            } else {
                if (fractionDigits == 0) num += wholeDigits == 0 ? "0." : ".";
                num += c;
                ++fractionDigits;
                if (wholeDigits == 0 && fractionZeros < 0 && c != '0') fractionZeros = fractionDigits - 1;
            }
            ++i;
            continue;
        }
        if (!point) {
            if (size_t k = Match(s, i, culture.DecimalSeparator())) {
                point = true;
                i += k;
                continue;
            }
        }
        if (!point && sawDigit) {
            // Group separators anywhere in the whole part after its first digit, as the platform reads them.
            if (size_t k = Match(s, i, culture.GroupSeparator())) {
                i += k;
                continue;
            }
        }
        break;
    }
    if (!sawDigit) return false;
    if (num.empty() || num[0] == '.') num.insert(0, "0");

    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        bool expNegative = false;
        if (k < s.size() && s[k] == '+') {
            ++k;
        } else if (size_t m = Match(s, k, culture.NegativeSign())) {
            expNegative = true;
            k += m;
        } else if (k < s.size() && s[k] == '-') {
            expNegative = true;
            ++k;
        }
        if (k < s.size() && IsDigit(s[k])) {
            for (; k < s.size() && IsDigit(s[k]); ++k) {
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[k] - '0');
            }
            if (expNegative) exponent = -exponent;
            num += 'e';
            num += std::to_string(exponent);
            i = k;
        }
    }
    if (i != s.size()) return false;

    T value{};
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Decimal exponent of the first significant digit decides between overflow and underflow.
        const long long lead = wholeDigits > 0 ? wholeDigits - 1 : -(fractionZeros + 1);
        value = lead + exponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (ec != std::errc() || p != num.data() + num.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

std::string NumberText::Format(float value, std::string_view format, const Culture& culture) {
    std::string out;
    AppendFormatted(out, value, format, culture);
    return out;
}

std::string NumberText::Format(double value, std::string_view format, const Culture& culture) {
    std::string out;
    AppendFormatted(out, value, format, culture);
    return out;
}

void NumberText::Append(std::string& out, float value, std::string_view format, const Culture& culture) {
    AppendFormatted(out, value, format, culture);
}

void NumberText::Append(std::string& out, double value, std::string_view format, const Culture& culture) {
    AppendFormatted(out, value, format, culture);
}

std::string NumberText::Default(float value, const Culture& culture) {
    std::string out;
    AppendNumber(out, value, Form{}, culture);
    return out;
}

std::string NumberText::Default(double value, const Culture& culture) {
    std::string out;
    AppendNumber(out, value, Form{}, culture);
    return out;
}

bool NumberText::TryParseFloat(std::string_view text, float& out, const Culture& culture) {
    return ParseReal(text, out, culture);
}

bool NumberText::TryParseDouble(std::string_view text, double& out, const Culture& culture) {
    return ParseReal(text, out, culture);
}

bool NumberText::TryParseInt(std::string_view text, int& out, const Culture& culture) {
    const std::string_view s = Trim(text);
    bool negative = false;
    size_t i = Sign(s, culture, negative);
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace engine
