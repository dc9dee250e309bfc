#pragma once
// A balance of the wallet: an amount that can be spent down to zero but never below, and that
// tells its listeners (onChangeValue) of every gain and spend unless asked not to.
//
// The four balances are created once with the save record and never replaced, so the plain
// Add/Deduct of an amount are redirected here: whoever holds a balance as a SuperBigFloat still
// cannot overdraw it.

#include "core/SuperBigFloat.h"

class Currency : public SuperBigFloat {
public:
    using SuperBigFloat::SuperBigFloat;
    using SuperBigFloat::operator=;

    // Adds the amount; listeners hear (this, amount, plus) unless isNoInvoke. A negative
    // amount is refused (logged): a gain can never take a balance below zero.
    void Earn(const SuperBigFloat& amount, bool isNoInvoke = false);
    void Earn(float amount);
    // Deducts and returns true when the balance covers the amount; otherwise changes and tells
    // nothing and returns false. A negative amount is refused (logged, false).
    bool Spend(const SuperBigFloat& amount, bool isNoInvoke = false);
    bool Spend(float f);

    // Adds to the save's coins-collected counter (the coin task), telling its listeners.
    void TaskUpdate(const SuperBigFloat& earn);

    void Add(const SuperBigFloat& bf, bool isNoInvoke = false) override;
    void Add(float f) override;
    // A deduction larger than the balance does nothing.
    void Deduct(const SuperBigFloat& bf, bool isNoInvoke = false) override;
    void Deduct(float f) override;
};
