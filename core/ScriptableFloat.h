#pragma once
// A float shared through a data asset: whoever holds the asset reads `amount` and hears
// every change through OnAmountChanged (a counting text follows it, for one).

#include "engine/Event.h"

class ScriptableFloat {
public:
    using FloatArg = engine::Event<float>;  // the new amount

    float amount = 0;
    FloatArg OnAmountChanged;  // not copied, not saved

    ScriptableFloat() = default;
    explicit ScriptableFloat(float start) : amount(start) {}
    // One asset, one amount: listeners attach to this object.
    ScriptableFloat(const ScriptableFloat&) = delete;
    ScriptableFloat& operator=(const ScriptableFloat&) = delete;

    // Adds value and tells the listeners. A negative value is refused (logged): spending
    // goes through Spend, which guards the floor of zero.
    void Add(float value);
    // Takes value away and tells the listeners when the amount covers it; otherwise changes
    // and tells nothing and returns false. A negative value is refused (logged, false).
    bool Spend(float value);
    // True when value is at most the amount.
    bool CheckEnough(float value) const { return value <= amount; }

    template <class V>
    void Fields(V& v) {
        v("amount", amount);
    }
};
