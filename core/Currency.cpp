/*
 * Sends the inherited Add and Deduct through Earn and Spend, which hold the checks and then call
 * the base versions to change the balance. The float overloads wrap their number with notation 0
 * and join the same path. TaskUpdate stands apart and touches only a counter in the save.
 */
#include "core/Currency.h"

#include "data/GameServices.h"
#include "save/PlayerSave.h"

#include "engine/Debug.h"

void Currency::Earn(const SuperBigFloat& amount, bool isNoInvoke) {
    if (amount.value < 0) {
        engine::Debug::Log("Currency >> Earn of a negative amount refused");
        return;
    }
    // The base addition, not the overridable Add, which comes back here.
    SuperBigFloat::Add(amount, isNoInvoke);
}

void Currency::Earn(float amount) {
    Earn(SuperBigFloat(amount, 0), false);
}

bool Currency::Spend(const SuperBigFloat& amount, bool isNoInvoke) {
    if (amount.value < 0) {
        engine::Debug::Log("Currency >> Spend of a negative amount refused");
        return false;
    }
    if (!IsGreaterOrEqual(amount)) return false;
    // Named by its class for the same reason as in Earn: a virtual call would come back to Spend
    // without end.
    SuperBigFloat::Deduct(amount, isNoInvoke);
    return true;
}

bool Currency::Spend(float f) {
    return Spend(SuperBigFloat(f, 0), false);
}

void Currency::Add(const SuperBigFloat& bf, bool isNoInvoke) {
    Earn(bf, isNoInvoke);
}

void Currency::Add(float f) {
    Earn(f);
}

void Currency::Deduct(const SuperBigFloat& bf, bool isNoInvoke) {
    Spend(bf, isNoInvoke);
}

void Currency::Deduct(float f) {
    Spend(f);
}

void Currency::TaskUpdate(const SuperBigFloat& earn) {
    if (PlayerSave* save = GameServices::Save()) save->data.coinCollect.Add(earn);
}
