/*
 * Does the arithmetic, printing and parsing of amounts held as a mantissa times a power of 1000.
 * Plus, Minus, Multiply and Divide combine raw mantissas and notations, normalise the outcome and
 * return a new amount; Add and Deduct store such an outcome in the balance and then tell its
 * listeners. NormaliseSlow takes the pairs the inline check in the header does not settle. The
 * comparisons depend on normalised pairs, since they look at notation before value. Amounts below
 * zero end at notation 0, whatever their size.
 */
#include "core/SuperBigFloat.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/NumberText.h"

namespace {

// 1000^d for d in -2..2, the same floats a float power gives, without calling one.
constexpr float kPow1000[5] = {1e-6f, 1e-3f, 1.0f, 1e3f, 1e6f};
// Indexed by the 0 to 2 digits left over when FromString turns a digit count into powers of 1000.
constexpr float kPow10[3] = {1.0f, 10.0f, 100.0f};

// The largest float below 1000: where +infinity ends.
const float kLargestMantissa = std::nextafter(1000.0f, 0.0f);

// Callers add or subtract notations in 64 bits, where two ints cannot overflow, and bring the
// outcome back into int range here.
int ClampNotation(int64_t n) {
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

void LogNotANumber(std::string_view s) {
    engine::Debug::LogError("Input string is not in a number format : " + std::string(s));
}

bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

// 1500 at notation 0 becomes 1.5 at 1, and 0.5 at notation 2 becomes 500 at 1. A negative mantissa
// is below 1 too, so it is multiplied all the way down to notation 0: -2 at notation 1 becomes
// -2000.
void SuperBigFloat::NormaliseSlow(float& v, int& n) {
    if (std::isnan(v)) {
        v = 0;
        n = 0;
        return;
    }
    // Infinity divided by 1000 is still infinity, so the first loop below would never end for it.
    if (v == std::numeric_limits<float>::infinity()) {
        v = kLargestMantissa;
        n = kLastNamedNotation;
        return;
    }
    // Steps of 1000 as the rules say; a mantissa that reaches 0 or -infinity cannot change any
    // more, so it ends at notation 0 at once instead of one step per notation.
    int64_t notation = n;
    // A negative notation is raised to 0 however small the mantissa gets: 5 at notation -1 ends as
    // 0.005 at 0.
    while (v >= 1000 || notation < 0) {
        if (v == 0) {
            notation = 0;
            break;
        }
        v /= 1000;
        ++notation;
    }
    while (v < 1 && notation > 0) {
        if (v == 0 || std::isinf(v)) {
            notation = 0;
            break;
        }
        v *= 1000;
        --notation;
    }
    v += 0.0f;
    n = ClampNotation(notation);
}

void SuperBigFloat::Add(const SuperBigFloat& amount, bool isNoInvoke) {
    // balance.Add(balance): listeners are told the amount that was added, not the new total.
    const SuperBigFloat before = &amount == this ? amount : SuperBigFloat();
    const SuperBigFloat& added = &amount == this ? before : amount;
    const SuperBigFloat result = Plus(added);
    value = result.value;
    notation = result.notation;
    if (!isNoInvoke) onChangeValue.Invoke(*this, added, MathType::plus);
}

// The float is normalised on the way in, so 2500 reaches the listeners as 2.5 at notation 1.
void SuperBigFloat::Add(float f) {
    Add(SuperBigFloat(f, 0), false);
}

// There is no floor at zero: deducting 1K from 500 leaves -500 at notation 0. The copy serves as
// in Add, so balance.Deduct(balance) reports the amount taken and not the zero that is left.
void SuperBigFloat::Deduct(const SuperBigFloat& amount, bool isNoInvoke) {
    const SuperBigFloat before = &amount == this ? amount : SuperBigFloat();
    const SuperBigFloat& deducted = &amount == this ? before : amount;
    const SuperBigFloat result = Minus(deducted);
    value = result.value;
    notation = result.notation;
    if (!isNoInvoke) onChangeValue.Invoke(*this, deducted, MathType::minus);
}

void SuperBigFloat::Deduct(float f) {
    Deduct(SuperBigFloat(f, 0), false);
}

void SuperBigFloat::Clone(const SuperBigFloat& amount) {
    value = amount.value;
    notation = amount.notation;
}

// Scales this mantissa to the notation of amount before adding: 5K plus 200 is 5 * 1000 + 200 =
// 5200 at notation 0, normalised to 5.2K.
SuperBigFloat SuperBigFloat::Plus(const SuperBigFloat& amount) const {
    const int64_t d = static_cast<int64_t>(notation) - amount.notation;
    if (d > -3 && d < 3) {
        float v = value * kPow1000[d + 2] + amount.value;
        int n = amount.notation;
        Normalise(v, n);
        // The pair is already normalised, so the Exact constructor stores it without a second
        // pass.
        return SuperBigFloat(v, n, Exact{});
    }
    // A million times smaller or more: the smaller amount does not count.
    return d < 0 ? SuperBigFloat(amount) : SuperBigFloat(*this);
}

SuperBigFloat SuperBigFloat::Plus(float f) const {
    return Plus(SuperBigFloat(f, 0));
}

// Scales as Plus does: 500 minus 1K is 0.5 - 1 = -0.5 at notation 1, normalised to -500 at
// notation 0.
SuperBigFloat SuperBigFloat::Minus(const SuperBigFloat& amount) const {
    const int64_t d = static_cast<int64_t>(notation) - amount.notation;
    if (d > -3 && d < 3) {
        float v = value * kPow1000[d + 2] - amount.value;
        int n = amount.notation;
        Normalise(v, n);
        return SuperBigFloat(v, n, Exact{});
    }
    if (d > 0) return SuperBigFloat(*this);
    return SuperBigFloat(-amount.value, amount.notation);  // the whole amount, negative, at notation 0
}

SuperBigFloat SuperBigFloat::Minus(float f) const {
    return Minus(SuperBigFloat(f, 0));
}

// Mantissas multiply and notations add: 500K times 4M is 2000 at notation 3, normalised to 2T.
SuperBigFloat SuperBigFloat::Multiply(const SuperBigFloat& amount) const {
    float v = value * amount.value;
    int n = ClampNotation(static_cast<int64_t>(notation) + amount.notation);
    Normalise(v, n);
    return SuperBigFloat(v, n, Exact{});
}

SuperBigFloat SuperBigFloat::Multiply(float f) const {
    return Multiply(SuperBigFloat(f, 0));
}

// Mantissas divide and notations subtract: 2M by 4K is 0.5 at notation 1, normalised to 500. A
// notation that turns negative is folded into the mantissa, so 1 by 4K gives 0.00025.
SuperBigFloat SuperBigFloat::Divide(const SuperBigFloat& amount) const {
    float v = value / amount.value;
    int n = ClampNotation(static_cast<int64_t>(notation) - amount.notation);
    Normalise(v, n);
    return SuperBigFloat(v, n, Exact{});
}

SuperBigFloat SuperBigFloat::Divide(float f) const {
    return Divide(SuperBigFloat(f, 0));
}

// Reads only its arguments, not this object's own amount. Each set bit of the exponent multiplies
// in the matching square: pow 5 is binary 101, so the result is amount^1 * amount^4.
SuperBigFloat SuperBigFloat::Pow(const SuperBigFloat& amount, int pow) const {
    // Negated in 64 bits, because the smallest int has no positive counterpart in int.
    uint64_t p = pow < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(pow)) : static_cast<uint64_t>(pow);
    SuperBigFloat result(1.0f, 0);
    SuperBigFloat base(amount);
    // The fields can be set without normalising, so the copy is normalised before it is used.
    base.NotationUpdate();
    while (p != 0) {
        if (p & 1) result = result.Multiply(base);
        p >>= 1;
        // Skips the squaring after the last bit, which nothing would use.
        if (p != 0) base = base.Multiply(base);
    }
    return pow < 0 ? SuperBigFloat(1.0f, 0).Divide(result) : result;
}

SuperBigFloat SuperBigFloat::Pow(float f, int pow) const {
    return Pow(SuperBigFloat(f, 0), pow);
}

// A negative notation runs no step and gives the bare mantissa. The early exit also keeps a huge
// notation from looping up to two billion times.
float SuperBigFloat::ToFloat(const SuperBigFloat& bf) {
    float v = bf.value;
    for (int i = 0; i < bf.notation; ++i) {
        if (v == 0 || std::isinf(v)) break;  // nothing changes any more
        v *= 1000;
    }
    return v;
}

// The notation is an index into NotationNames: 1.5 at notation 1 prints as 1.5K where the culture
// uses a decimal point, while notation 681 has no name and prints as [681].
std::string SuperBigFloat::ToString(std::string_view format, bool isUseTextCode) const {
    std::string out;
    engine::NumberText::Append(out, value, format.empty() ? std::string_view("G4") : format,
                               engine::Culture::Current());
    if (isUseTextCode) out += "<size=75%>";
    if (notation >= 0 && notation <= kLastNamedNotation) {
        out += NotationNames()[static_cast<size_t>(notation)];
    } else {
        out += '[';
        out += std::to_string(notation);
        out += ']';
        if (isUseTextCode) out += "</size>";
    }
    return out;
}

std::optional<SuperBigFloat> SuperBigFloat::FromString(std::string_view s) {
    const engine::Culture& culture = engine::Culture::Current();
    if (s.size() >= 6) {
        float head = 0;
        // A long run of digits keeps its first six as the mantissa and counts the rest as powers of
        // ten. Only a plain run of digits reads that way: "123456.7" is read whole below.
        if (engine::NumberText::TryParseFloat(s.substr(0, 6), head, culture) && head > 100000 &&
            std::isfinite(head) && AllDigits(s.substr(6))) {
            // With nine digits, 123456789 gives e 0 and n 1, so 123456 at notation 1, normalised
            // to 123.456 at 2. A tenth digit makes e 1, and a twelfth brings e back to 0 with n 2.
            // Digits after the sixth affect only the size.
            const size_t length = s.size();
            int e = 0;
            int n = 0;
            if (length - 6 >= 3) {
                e = static_cast<int>((length - 9) % 3);
                n = ClampNotation(static_cast<int64_t>((length - 9) / 3 + 1));
            } else {
                e = static_cast<int>(length - 6);
            }
            return SuperBigFloat(head * kPow10[e], n);
        }
    }
    float f = 0;
    if (!engine::NumberText::TryParseFloat(s, f, culture)) {
        LogNotANumber(s);
        return std::nullopt;
    }
    if (f == std::numeric_limits<float>::infinity()) {
        // Beyond float range yet a number ("1" and 44 zeros): take its size from a double instead
        // of saturating. Beyond double range it saturates like an infinite mantissa.
        double d = 0;
        if (engine::NumberText::TryParseDouble(s, d, culture) && std::isfinite(d)) {
            // 1 and 44 zeros takes 14 divisions and ends as 100 at notation 14.
            int n = 0;
            while (d >= 1000) {
                d /= 1000;
                ++n;
            }
            return SuperBigFloat(static_cast<float>(d), n);
        }
    }
    return SuperBigFloat(f, 0);
}

// Five fixed names and 26 * 26 letter pairs fill indexes 0 to 680: index 5 is aa, 31 is ba and 680
// is zz. ToString indexes this list directly, so its length must stay kLastNamedNotation + 1.
const std::vector<std::string>& SuperBigFloat::NotationNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> letters;
        for (char c = 'a'; c <= 'z'; ++c) letters.emplace_back(1, c);
        std::vector<std::string> list{"", "K", "M", "B", "T"};
        list.reserve(kLastNamedNotation + 1);
        for (int i = 5; i <= kLastNamedNotation; ++i)
            list.push_back(letters[(i - 5) / 26] + letters[(i - 5) % 26]);
        return list;
    }();
    return names;
}
