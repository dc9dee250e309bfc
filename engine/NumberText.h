#pragma once
// Number texts in a culture, with the platform's standard formats:
//   "G"/"g" + digits   general: at most that many significant digits, trailing zeros dropped,
//                      scientific ("1.235E+04") for exponents >= digits or <= -5
//   "F"/"f" + digits   fixed decimals (default 2), no group separators
//   "N"/"n" + digits   fixed decimals (default 2) with group separators
//   "E"/"e" + digits   scientific with that many decimals (default 6), exponent of 3 digits
//   "C"/"c" + digits   money in the culture's currency (ICU)
//   "R"/"r", "G", ""  the default text: the shortest text that reads back to the same value
// Rounding is to the nearest, with exact midpoints of the binary value away from zero
// (12.125f with "G4" is "12.13"). NaN and infinities are "NaN", "Infinity", "-Infinity".
// An unknown format is logged once and the default text is used.
//
// Parsing never throws and never depends on the C locale.

#include <string>
#include <string_view>

#include "engine/Culture.h"

namespace engine {

class NumberText {
public:
    static std::string Format(float value, std::string_view format = {},
                              const Culture& culture = Culture::Current());
    static std::string Format(double value, std::string_view format = {},
                              const Culture& culture = Culture::Current());
    // Appends the text to `out` (no allocation when `out` already has room).
    static void Append(std::string& out, float value, std::string_view format, const Culture& culture);
    static void Append(std::string& out, double value, std::string_view format, const Culture& culture);

    // The text of a value with no format: shortest round trip; scientific when the exponent is at
    // least max(digits, 7) (15 for double) or at most -5 (1e7f is "1E+07", 1234567f is "1234567").
    static std::string Default(float value, const Culture& culture = Culture::Current());
    static std::string Default(double value, const Culture& culture = Culture::Current());

    // The platform's float parsing: surrounding white space, a leading sign, group separators in
    // the whole part, the culture's decimal separator, an exponent, "Infinity" and "NaN". Too large
    // values read as infinity, too small ones as zero.
    static bool TryParseFloat(std::string_view text, float& out, const Culture& culture = Culture::Current());
    static bool TryParseDouble(std::string_view text, double& out,
                               const Culture& culture = Culture::Current());
    // Surrounding white space, a leading sign and digits; a value outside int fails.
    static bool TryParseInt(std::string_view text, int& out, const Culture& culture = Culture::Current());
};

}  // namespace engine
