/*
 * Pins down the exact text that numbers are formatted to and parsed from, per culture. Tables of
 * value, format and expected text cover the general, fixed, grouped, exponent and currency
 * formats, the default text and the fallback for unknown formats. A randomized test then compares
 * the rounding with a reference built from each float's exact decimal digits. The parsing tests
 * cover accepted spellings, overflow and the rule that a failed parse leaves the output untouched.
 * Most calls pass a culture explicitly; one test changes the current culture and sets it again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"

using engine::Culture;
using engine::NumberText;

namespace {

// Looks a culture up by name. A missing one is reported as a failure, and the invariant culture
// stands in so that the returned reference is still valid.
const Culture& C(const char* name) {
    const Culture* c = Culture::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : Culture::Invariant();
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The value is a float, so a literal is rounded to the nearest float before it is formatted. The
// expected text follows that float: 1.005f is slightly below 1.005 and gives "1.00" with F2.
struct FormatCase {
    float value;
    const char* format;
    const char* text;
};

// Uses EXPECT, not ASSERT, so one run lists every row that is wrong.
void ExpectFormats(const FormatCase* begin, const FormatCase* end, const Culture& culture) {
    for (const FormatCase* c = begin; c != end; ++c) {
        EXPECT_EQ(NumberText::Format(c->value, c->format, culture), c->text)
            << c->value << " with \"" << c->format << "\" in \"" << culture.Name() << "\"";
    }
}

}  // namespace

TEST(NumberText, GeneralFormat) {
    // The number after G counts significant digits, and trailing zeros are dropped. Scientific
    // form starts when the exponent after rounding reaches that count: 100 with G4 has exponent 2
    // and stays "100", while 999.6 with G3 rounds to 1000, exponent 3, and becomes "1E+03". On the
    // small side 0.0001 is still fixed and 0.00001 is not.
    const FormatCase cases[] = {
        {1.23456f, "G4", "1.235"},
        {12.5f, "G4", "12.5"},
        {100.0f, "G4", "100"},
        {12.125f, "G4", "12.13"},  // exact midpoint: away from zero
        {-12.125f, "G4", "-12.13"},
        {12345.0f, "G4", "1.235E+04"},  // midpoint at the tens, and scientific from exponent 4
        {1.0005f, "G4", "1"},           // the float is 1.000499963..., below the midpoint
        {0.35f, "G1", "0.3"},           // 0.3499999940...
        {0.25f, "G1", "0.3"},
        {2.5f, "G1", "3"},
        {25.0f, "G1", "3E+01"},
        {9999.5f, "G4", "1E+04"},  // rounding carries into a new digit
        {999.6f, "G3", "1E+03"},
        {123.0f, "G3", "123"},
        {0.0001f, "G4", "0.0001"},
        {0.00001f, "G4", "1E-05"},
        {12345.0f, "g4", "1.235e+04"},
        {0.0f, "G4", "0"},
        {-0.0f, "G4", "-0"},
        {1.5f, "G", "1.5"},  // no digits: the default text
        {1e7f, "G0", "1E+07"},
        {1.5f, "R", "1.5"},
    };
    ExpectFormats(std::begin(cases), std::end(cases), C("en-US"));
}

TEST(NumberText, FixedNumberAndExponentFormats) {
    // Without a number, F and N give two decimals and E gives six. E writes at least three
    // exponent digits where G writes two, and the case of the format letter carries over to the
    // exponent letter.
    const FormatCase cases[] = {
        {999.6f, "f0", "1000"},
        {2.5f, "f0", "3"},
        {1.5f, "F0", "2"},
        {0.5f, "F0", "1"},
        {-2.5f, "F0", "-3"},
        {-0.4f, "f0", "-0"},  // the platform keeps the sign of a value that rounds to zero
        {99.5f, "F0", "100"},
        {0.125f, "F2", "0.13"},
        {1.005f, "F2", "1.00"},  // 1.00499999...
        {2.25f, "f1", "2.3"},
        {2.35f, "f1", "2.3"},  // 2.3499999...
        {3.0f, "F", "3.00"},
        {1e30f, "F0", "1000000015047466219876688855040"},
        {1234567.5f, "N2", "1,234,567.50"},
        {999.5f, "N0", "1,000"},
        {-1234.5f, "N", "-1,234.50"},
        {123.0f, "n0", "123"},
        {0.0f, "N2", "0.00"},
        {1234.56f, "E", "1.234560E+003"},
        {1.125f, "E2", "1.13E+000"},
        {25.0f, "E0", "3E+001"},
        {0.0f, "E", "0.000000E+000"},
        {1e-10f, "e3", "1.000e-010"},
    };
    ExpectFormats(std::begin(cases), std::end(cases), C("en-US"));
}

TEST(NumberText, DefaultTextIsShortestRoundTrip) {
    // The default text has the fewest digits that still read back as the same float. It stays
    // fixed while the exponent is below 7 or below the number of digits: 1e7 has one digit and
    // exponent 7, so it turns scientific, while 12345678 has eight digits and exponent 7, so it
    // stays fixed.
    const FormatCase floats[] = {
        {1e7f, "", "1E+07"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "12345678"},  // more digits than 7 widen the fixed range
        {123456792.0f, "", "1.2345679E+08"},
        {100000000.0f, "", "1E+08"},
        {0.0001f, "", "0.0001"},
        {1e-5f, "", "1E-05"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {1.0000001f, "", "1.0000001"},
        {-60.0f, "", "-60"},
        {3.4028235e38f, "", "3.4028235E+38"},
        {-0.0f, "", "-0"},
    };
    for (const FormatCase& c : floats) {
        EXPECT_EQ(NumberText::Default(c.value, C("en-US")), c.text) << c.value;
        float back = 0;
        ASSERT_TRUE(NumberText::TryParseFloat(c.text, back, C("en-US")));
        // Compares bits because -0 == 0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value)) << c.text;
    }
    // For doubles the limit is higher: exponent 14 is still fixed and 15 is scientific.
    EXPECT_EQ(NumberText::Default(1e15, C("en-US")), "1E+15");
    EXPECT_EQ(NumberText::Default(1e14, C("en-US")), "100000000000000");
    EXPECT_EQ(NumberText::Default(0.1, C("en-US")), "0.1");
    EXPECT_EQ(NumberText::Default(1.0 / 3.0, C("en-US")), "0.3333333333333333");
    EXPECT_EQ(NumberText::Default(123456789012345680.0, C("en-US")), "1.2345678901234568E+17");
}

TEST(NumberText, NonFiniteValuesUseInvariantTexts) {
    // Neither the format nor the culture may change these texts, not even "C", which otherwise
    // adds a currency symbol.
    for (const char* format : {"", "G4", "f0", "N2", "E", "C"}) {
        for (const char* culture : {"en-US", "de-DE"}) {
            EXPECT_EQ(NumberText::Format(std::nanf(""), format, C(culture)), "NaN");
            EXPECT_EQ(NumberText::Format(kInf, format, C(culture)), "Infinity");
            EXPECT_EQ(NumberText::Format(-kInf, format, C(culture)), "-Infinity");
        }
    }
}

TEST(NumberText, CultureSymbols) {
    const FormatCase german[] = {
        {1234.5f, "N2", "1.234,50"},
        {1.5f, "G4", "1,5"},
        {-1.5f, "F1", "-1,5"},
        {1e-5f, "", "1E-05"},
    };
    ExpectFormats(std::begin(german), std::end(german), C("de-DE"));
    // French groups with U+202F, a narrow no-break space, and Swedish writes negatives with U+2212
    // instead of the ASCII hyphen, so the expected texts spell these characters as escapes.
    EXPECT_EQ(NumberText::Format(1234.5f, "N2", C("fr-FR")), "1\u202F234,50");
    EXPECT_EQ(NumberText::Format(-1.5f, "F1", C("sv-SE")), "\u22121,5");
    EXPECT_EQ(NumberText::Format(1234.5f, "N2", Culture::Invariant()), "1,234.50");
}

TEST(NumberText, CurrencyThroughIcu) {
    EXPECT_EQ(NumberText::Format(1234.5f, "C", C("en-US")), "$1,234.50");
    EXPECT_EQ(NumberText::Format(-1234.5f, "C", C("en-US")), "-$1,234.50");
    EXPECT_EQ(NumberText::Format(1234.5f, "C0", C("en-US")), "$1,235");
    // Differs from F on purpose of the expected text: F2 rounds the exact float, so 1.005f gives
    // "1.00", while C rounds the decimal number the float was written as.
    EXPECT_EQ(NumberText::Format(2.675f, "C", C("en-US")), "$2.68");  // the price as written, not 2.67499...
    EXPECT_EQ(NumberText::Format(4.99, "c", C("en-US")), "$4.99");
    EXPECT_EQ(NumberText::Format(1234.5f, "C", C("de-DE")), "1.234,50\u00A0\u20AC");
    EXPECT_EQ(NumberText::Format(1234.5f, "C", Culture::Invariant()), "\u00A41,234.50");
    // The invariant culture puts a negative amount in parentheses, where en-US uses a minus sign.
    EXPECT_EQ(NumberText::Format(-1.0f, "C", Culture::Invariant()), "(\u00A41.00)");
}

TEST(NumberText, UnknownFormatFallsBackToDefaultAndLogsOnce) {
    engine::LogCapture log;
    // Three rounds make nine fallbacks but must leave three log lines, one per distinct format.
    // "G100" counts as unknown although its letter is known.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NumberText::Format(1.5f, "Q7", C("en-US")), "1.5");
        EXPECT_EQ(NumberText::Format(1e7f, "0.00", C("en-US")), "1E+07");
        EXPECT_EQ(NumberText::Format(2.5f, "G100", C("en-US")), "2.5");
    }
    EXPECT_EQ(log.Count("NumberText: unknown number format \"Q7\", using the default text"), 1);
    EXPECT_EQ(log.Count("NumberText: unknown number format \"0.00\", using the default text"), 1);
    EXPECT_EQ(log.Count("NumberText: unknown number format \"G100\", using the default text"), 1);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(NumberText, FormatsUseTheCurrentCultureByDefault) {
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(NumberText::Format(1.5f, "F2"), "1,50");
    EXPECT_EQ(NumberText::Default(0.25f), "0,25");
    float f = 0;
    EXPECT_TRUE(NumberText::TryParseFloat("0,25", f));
    EXPECT_EQ(f, 0.25f);
    // The current culture is static and outlasts this test, so it is set away from German before
    // other tests run.
    Culture::SetCurrent("en-US");
}

// Rounding checked against the exact decimal expansion of each float (every float has a finite
// one): round half up on the exact digits is round to nearest with midpoints away from zero.
namespace {

// Every float is a multiple of 2^-149 and so has at most 149 decimals. With 160 the expansion is
// complete and to_chars has nothing to round; the largest float has 39 digits before the point, so
// 400 bytes are enough.
std::string ExactFixed(float x) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::fixed, 160);
    return std::string(buf, r.ptr);
}

// Adds one to a string of digits; "99" becomes "100".
void AddOne(std::string& digits) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
    if (i < 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[static_cast<size_t>(i)];
    }
}

// Expected text of F with the given decimals, for x that is not negative, since AddOne can't carry
// past a sign. For 2.35f and one decimal the expansion is 2.3499..., "23" is kept, the next digit
// is 4 and the result is "2.3".
std::string ReferenceFixed(float x, int decimals) {
    const std::string s = ExactFixed(x);
    const size_t point = s.find('.');
    std::string kept = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(decimals));
    // One digit decides: the expansion is exact, so a 5 here means the rest is at least half a
    // unit, and a 4 means it is less.
    if (s[point + 1 + static_cast<size_t>(decimals)] >= '5') AddOne(kept);
    // Counted from the end, because a carry can lengthen the whole part: 99.5 with no decimals
    // keeps "99" and becomes "100".
    const size_t whole = kept.size() - static_cast<size_t>(decimals);
    return decimals == 0 ? kept : kept.substr(0, whole) + "." + kept.substr(whole);
}

// Expected text of E with digits - 1 decimals. x must be above zero, because the first nonzero
// digit fixes the exponent.
std::string ReferenceScientific(float x, int digits) {
    const std::string s = ExactFixed(x);
    const size_t point = s.find('.');
    const std::string all = s.substr(0, point) + s.substr(point + 1);
    const size_t first = all.find_first_not_of('0');
    // Distance of the first nonzero digit from the point. 1234.5 has point 4 and first 0, so
    // exponent 3; 0.05 has point 1 and first 2, so exponent -2.
    int exp = static_cast<int>(point) - static_cast<int>(first) - 1;
    std::string kept = all.substr(first, static_cast<size_t>(digits));
    if (all[first + static_cast<size_t>(digits)] >= '5') AddOne(kept);
    if (kept.size() > static_cast<size_t>(digits)) {  // 9.99 became 10.0
        kept.pop_back();
        ++exp;
    }
    std::string e = std::to_string(std::abs(exp));
    // Pads to three digits, so 5 becomes "005". The min keeps the unsigned subtraction from
    // wrapping if the exponent were longer.
    e.insert(0, 3 - std::min<size_t>(3, e.size()), '0');
    return kept.substr(0, 1) + (digits > 1 ? "." + kept.substr(1) : "") + "E" + (exp < 0 ? "-" : "+") + e;
}

}  // namespace

TEST(NumberText, RoundingMatchesExactDecimalExpansion) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> power(-8, 8);
    std::uniform_int_distribution<int> digits(1, 9);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::vector<float> values;
    for (int i = 0; i < 4000; ++i) values.push_back(mantissa(rng) * std::pow(10.0f, float(power(rng))));
    // An odd number over a power of two ends in a decimal 5. For k = 5 this is 5/32 = 0.15625,
    // which is exactly halfway at four decimals and must give 0.1563.
    for (int k = 1; k < 4000; k += 2) values.push_back(float(k) / float(1 << (k % 13)));  // exact midpoints
    for (float x : values) {
        // p counts significant digits, but E counts those after the point, hence p - 1 in the
        // format.
        const int p = digits(rng);
        ASSERT_EQ(NumberText::Format(x, "E" + std::to_string(p - 1), C("en-US")), ReferenceScientific(x, p))
            << x;
        const int f = decimals(rng);
        ASSERT_EQ(NumberText::Format(x, "F" + std::to_string(f), C("en-US")), ReferenceFixed(x, f)) << x;
    }
}

TEST(NumberText, ParseFloatInCulture) {
    struct Case {
        const char* culture;
        const char* text;
        float value;
    };
    // Besides the culture's own symbols, a plain space is accepted for the French separator and an
    // ASCII minus for the Swedish sign. Numbers out of range still succeed: they become infinity
    // or zero, and 1e-40 is kept as a subnormal float.
    const Case cases[] = {
        {"en-US", "1234.5", 1234.5f},  {"en-US", " \t-1,234.5 \n", -1234.5f},
        {"en-US", "1,2,3", 123.0f},  // the platform does not check group sizes
        {"en-US", "+.5", 0.5f},        {"en-US", "5.", 5.0f},
        {"en-US", "1e3", 1000.0f},     {"en-US", "1E-2", 0.01f},
        {"en-US", "0001.2500", 1.25f}, {"en-US", "1e39", kInf},  // too large reads as infinity
        {"en-US", "-1e39", -kInf},     {"en-US", "1e-50", 0.0f},
        {"en-US", "1e-40", 1e-40f},    {"en-US", "Infinity", kInf},
        {"en-US", "-infinity", -kInf}, {"de-DE", "1,5", 1.5f},
        {"de-DE", "1.234,5", 1234.5f}, {"de-DE", "1.5", 15.0f},  // '.' groups digits there
        {"fr-FR", "1 234,5", 1234.5f}, {"fr-FR", "1\u202F234,5", 1234.5f},
        {"sv-SE", "\u22122,5", -2.5f}, {"sv-SE", "-2,5", -2.5f},
    };
    for (const Case& c : cases) {
        float f = -1;
        ASSERT_TRUE(NumberText::TryParseFloat(c.text, f, C(c.culture))) << c.text;
        EXPECT_EQ(f, c.value) << c.text;
    }
    float f = 0;
    ASSERT_TRUE(NumberText::TryParseFloat(" NaN ", f, C("en-US")));
    EXPECT_TRUE(std::isnan(f));
    ASSERT_TRUE(NumberText::TryParseFloat("-0", f, C("en-US")));
    // -0 compares equal to 0, so only the sign bit shows that the minus was read.
    EXPECT_TRUE(std::signbit(f));
    // Group separators are loose but not free: ",5" fails because no digit comes before the comma.
    // Blanks are allowed around the number, not inside it, and an exponent needs at least one
    // digit.
    for (const char* bad : {"", "  ", "abc", "1.2.3", "1e", "1e+", "--1", "-", ".", ",5", "1 2", "0x10",
                            "1.5f", "Infinityx", "1,5e", "١"}) {
        f = 7;
        EXPECT_FALSE(NumberText::TryParseFloat(bad, f, C("en-US"))) << bad;
        EXPECT_EQ(f, 7) << "unchanged on failure: " << bad;
    }
}

TEST(NumberText, ParseDoubleAndInt) {
    double d = 0;
    ASSERT_TRUE(NumberText::TryParseDouble("0.1", d, C("en-US")));
    EXPECT_EQ(d, 0.1);
    ASSERT_TRUE(NumberText::TryParseDouble("1e308", d, C("en-US")));
    EXPECT_EQ(d, 1e308);
    ASSERT_TRUE(NumberText::TryParseDouble("1e309", d, C("en-US")));
    EXPECT_TRUE(std::isinf(d));
    // The leading zeros and e-300 together fall below the smallest double, about 4.9e-324, so the
    // result is zero and the parse still succeeds.
    ASSERT_TRUE(NumberText::TryParseDouble("0.00000000000000000000000000000000000000000000000000001e-300", d,
                                           C("en-US")));
    EXPECT_EQ(d, 0.0);

    struct Case {
        const char* text;
        int value;
    };
    const Case ints[] = {{" 42 ", 42},
                         {"+7", 7},
                         {"-2147483648", std::numeric_limits<int>::min()},
                         {"2147483647", std::numeric_limits<int>::max()},
                         {"007", 7},
                         {"-0", 0}};
    for (const Case& c : ints) {
        int v = -1;
        ASSERT_TRUE(NumberText::TryParseInt(c.text, v, C("en-US"))) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Unlike the float parser, the integer parser fails on overflow instead of returning a limit,
    // and takes no group separators, decimals or exponent, even where the value would be whole, as
    // in "1.0" or "1e3".
    for (const char* bad :
         {"", "-", "2147483648", "-2147483649", "99999999999999999999", "1.0", "1,000", "1e3", "4 2"}) {
        int v = 5;
        EXPECT_FALSE(NumberText::TryParseInt(bad, v, C("en-US"))) << bad;
        EXPECT_EQ(v, 5);
    }
}
