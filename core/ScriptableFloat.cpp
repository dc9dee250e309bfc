/*
 * Changes an amount and then tells subscribers the new total, not the step; a refused call changes
 * nothing and raises no event.
 */
#include "core/ScriptableFloat.h"

#include <string>

#include "engine/Debug.h"
#include "engine/NumberText.h"

void ScriptableFloat::Add(float value) {
    // Negated this way to refuse NaN as well, which a test for value < 0 would let through.
    if (!(value >= 0)) {
        engine::Debug::Log("ScriptableFloat: cannot add " + engine::NumberText::Default(value));
        return;
    }
    amount += value;
    OnAmountChanged.Invoke(amount);
}

bool ScriptableFloat::Spend(float value) {
    if (!(value >= 0)) {
        engine::Debug::Log("ScriptableFloat: cannot spend " + engine::NumberText::Default(value));
        return false;
    }
    if (!CheckEnough(value)) return false;
    amount -= value;
    OnAmountChanged.Invoke(amount);
    return true;
}
