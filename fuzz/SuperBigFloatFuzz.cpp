// Amount texts from the design sheets: FromString in two number cultures, then what callers do
// with an amount (print it, add to it, compare it).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/SuperBigFloat.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // English texts write 1.5 where German ones write 1,5, so the same bytes may read as different
    // amounts, or as none, in the two.
    static const engine::Culture* cultures[] = {engine::Culture::Find("en-US"),
                                                engine::Culture::Find("de-DE")};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const engine::Culture* culture : cultures) {
        if (culture != nullptr) engine::Culture::SetCurrent(*culture);
        const auto amount = SuperBigFloat::FromString(text);
        if (!amount) continue;
        // The normalised form every amount is in.
        FUZZ_CHECK(!std::isnan(amount->value), "a parsed amount is a number");
        FUZZ_CHECK(amount->notation >= 0, "the notation is not negative");
        FUZZ_CHECK(!(amount->value >= 1000), "the mantissa is below 1000");
        // A mantissa of 0.5 passes with notation 0 but stops the run with notation 1.
        FUZZ_CHECK(amount->notation == 0 || amount->value >= 1,
                   "above notation 0 the mantissa is at least 1");
        const std::string shown = amount->ToString();
        FUZZ_CHECK(!shown.empty(), "an amount has a text");
        // The text is dropped: this call only has to get through an explicit format without a
        // crash.
        amount->ToString("f0", true);
        const SuperBigFloat sum = amount->Plus(*amount);
        // Doubling can push a mantissa over the limit, as 600 + 600 does, so the sum has to be
        // carried into a higher notation.
        FUZZ_CHECK(sum.notation >= 0 && !(sum.value >= 1000), "a sum is normalised");
        FUZZ_CHECK(amount->IsGreaterOrEqual(*amount), "an amount is at least itself");
        SuperBigFloat balance;
        balance.Add(*amount);
        // Takes back what was just added. Nothing is asserted about what remains, only that both
        // calls run.
        balance.Deduct(*amount);
    }
    return 0;
}
