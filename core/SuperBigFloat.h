#pragma once
// Every amount of money, price, earning and experience: a float mantissa and a power of one
// thousand (amount = value * 1000^notation), normalised after each arithmetic step.
//
// Objects have identity: listeners attach to one balance through `onChangeValue`. Copying or
// moving an amount copies `value` and `notation` only; listeners stay with the object they
// subscribed to, so a balance that is assigned to, or moved from, keeps its listeners.
//
// Amounts the normal rules leave open:
// - a NaN mantissa normalises to 0 at notation 0; +infinity to the largest amount that has a
//   suffix (the largest float below 1000 at notation 680); -infinity stays, at notation 0;
// - a zero mantissa is always +0, so a zero amount never prints as "-0";
// - the text of a notation above 680 is "[" + notation + "]", like that of a negative notation;
// - Pow(amount, pow) is amount^pow by repeated squaring, normalised at each step; pow 0 gives 1
//   and a negative pow gives 1 divided by amount^-pow.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

class SuperBigFloat {
public:
    enum class MathType { plus = 0, minus = 1, multiply = 2, pow = 3 };
    // (the object that changed, already holding its new amount; the amount added or deducted; the operation)
    using OnChangeValue = engine::Event<SuperBigFloat&, const SuperBigFloat&, MathType>;

    static constexpr int kLastNamedNotation = 680;

    float value = 0;
    int notation = 0;
    OnChangeValue onChangeValue;  // not copied, not saved

    SuperBigFloat(float a = 0, int n = 0) : value(a), notation(n) { Normalise(value, notation); }
    SuperBigFloat(const SuperBigFloat& other) : value(other.value), notation(other.notation) {}
    SuperBigFloat(SuperBigFloat&& other) noexcept : value(other.value), notation(other.notation) {}
    SuperBigFloat& operator=(const SuperBigFloat& other) {
        value = other.value;
        notation = other.notation;
        return *this;
    }
    SuperBigFloat& operator=(SuperBigFloat&& other) noexcept {
        value = other.value;
        notation = other.notation;
        return *this;
    }
    virtual ~SuperBigFloat() = default;

    // Setting these does not normalise; call NotationUpdate() afterwards.
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    int Notation() const { return notation; }
    void SetNotation(int n) { notation = n; }

    // In place: take Plus/Minus(amount), then tell the listeners unless isNoInvoke.
    virtual void Add(const SuperBigFloat& amount, bool isNoInvoke = false);
    virtual void Add(float f);  // Add(SuperBigFloat(f)) through the overridable Add
    virtual void Deduct(const SuperBigFloat& amount, bool isNoInvoke = false);
    virtual void Deduct(float f);
    // Copies value and notation unchanged (no normalising, no listeners told).
    virtual void Clone(const SuperBigFloat& amount);
    void Clone() { Clone(SuperBigFloat()); }  // becomes zero, through the overridable Clone
    // New amounts; neither operand changes.
    virtual SuperBigFloat Plus(const SuperBigFloat& amount) const;
    virtual SuperBigFloat Plus(float f) const;
    virtual SuperBigFloat Minus(const SuperBigFloat& amount) const;
    virtual SuperBigFloat Minus(float f) const;
    virtual SuperBigFloat Multiply(const SuperBigFloat& amount) const;
    virtual SuperBigFloat Multiply(float f) const;
    // Division by a zero amount is outside the type's domain (it ends as +infinity or NaN would).
    virtual SuperBigFloat Divide(const SuperBigFloat& amount) const;
    virtual SuperBigFloat Divide(float f) const;
    virtual SuperBigFloat Pow(const SuperBigFloat& amount, int pow = 0) const;
    virtual SuperBigFloat Pow(float f, int pow = 0) const;

    // Notation first, then value; both sides are taken as normalised.
    bool IsGreater(const SuperBigFloat& targetAmount) const {
        return notation > targetAmount.notation ||
               (notation == targetAmount.notation && value > targetAmount.value);
    }
    bool IsGreaterOrEqual(const SuperBigFloat& targetAmount) const {
        return notation > targetAmount.notation ||
               (notation == targetAmount.notation && value >= targetAmount.value);
    }
    bool IsGreater(float targetAmount) const {
        int n = 0;
        Normalise(targetAmount, n);
        return notation > n || (notation == n && value > targetAmount);
    }
    bool IsGreaterOrEqual(float targetAmount) const {
        int n = 0;
        Normalise(targetAmount, n);
        return notation > n || (notation == n && value >= targetAmount);
    }

    // value * 1000 per notation step; large amounts overflow to infinity.
    static float ToFloat(const SuperBigFloat& bf);
    // Mantissa in `format` ("G4" when empty) in the current culture, then the suffix;
    // isUseTextCode puts "<size=75%>" before the suffix.
    std::string ToString(std::string_view format = {}, bool isUseTextCode = false) const;
    // A design-sheet cell: plain number text, or a long run of digits. Logs and gives nothing on failure.
    static std::optional<SuperBigFloat> FromString(std::string_view s);
    // "", "K", "M", "B", "T", "aa" ... "zz": 681 texts, built once.
    static const std::vector<std::string>& NotationNames();
    void NotationUpdate() { Normalise(value, notation); }

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("notation", notation);
    }

private:
    struct Exact {};
    SuperBigFloat(float v, int n, Exact) : value(v), notation(n) {}

    // notation >= 0, value < 1000, value >= 1 when notation > 0; the common case stays inline.
    static void Normalise(float& v, int& n) {
        if (v < 1000 && n >= 0 && (v >= 1 || n == 0)) {
            v += 0.0f;  // -0 becomes +0
            return;
        }
        NormaliseSlow(v, n);
    }
    static void NormaliseSlow(float& v, int& n);
};
