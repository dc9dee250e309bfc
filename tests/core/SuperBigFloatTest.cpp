/*
 * Checks the large-number type, which holds an amount as value * 1000^notation. Construction and
 * arithmetic bring their results to one normal form, and the comparisons, texts and sums checked
 * here rest on that form. Parsing and printing depend on the current culture, which is shared by
 * the process, so the fixture sets it around each test. Later tests cover the change event: who is
 * told, with which amount, and what copies, moves and overrides do to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Culture.h"
#include "engine/Debug.h"

using Math = SuperBigFloat::MathType;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Tests here run in en-US unless they say otherwise, whatever ran before them.
class SuperBigFloatTest : public ::testing::Test {
protected:
    // Set before the test for the sake of its own texts, and again afterwards because some tests
    // switch to German.
    void SetUp() override { engine::Culture::SetCurrent("en-US"); }
    void TearDown() override { engine::Culture::SetCurrent("en-US"); }
};

// Builds an amount exactly as given, without normalising.
SuperBigFloat Raw(float v, int n) {
    SuperBigFloat a;
    // Needed for amounts the constructor would change, such as 5 at notation -2.
    a.SetValue(v);
    a.SetNotation(n);
    return a;
}

void ExpectAmount(const SuperBigFloat& a, float value, int notation, const std::string& what) {
    // The value may differ by a few float steps but the notation must match exactly. This
    // comparison takes -0 and +0 as equal, so the sign of zero is checked separately.
    EXPECT_FLOAT_EQ(a.value, value) << what;
    EXPECT_EQ(a.notation, notation) << what;
}

// A balance that never goes below zero and counts its own Add/Deduct calls.
class TestBalance : public SuperBigFloat {
public:
    using SuperBigFloat::Add;
    using SuperBigFloat::Deduct;
    int adds = 0;
    int deducts = 0;

    // Declaring this form hides the base's float form, which the using line brings back. The float
    // form calls this override in turn, so each Add is counted once.
    void Add(const SuperBigFloat& amount, bool isNoInvoke = false) override {
        ++adds;
        SuperBigFloat::Add(amount, isNoInvoke);
    }
    void Deduct(const SuperBigFloat& amount, bool isNoInvoke = false) override {
        ++deducts;
        // An amount above the balance empties it through Clone, which tells no listener: 8 less
        // 100 ends at 0 in silence.
        if (amount.IsGreater(*this)) {
            Clone();
            return;
        }
        SuperBigFloat::Deduct(amount, isNoInvoke);
    }
};

// With 8-byte pointers, the vtable pointer, the float and the int take 16 bytes, which leaves 16
// at most for the event.
static_assert(sizeof(SuperBigFloat) <= 32, "an amount stays a few words: vtable, mantissa, notation, event");

}  // namespace

TEST_F(SuperBigFloatTest, Normalisation) {
    struct Case {
        float value;
        int notation;
        float expectedValue;
        int expectedNotation;
    };
    // A positive amount ends with a value from 1 up to, but not including, 1000, as 2500 at 1
    // becomes 2.5 at 2. Notation never ends below 0, so 5 at -1 becomes 0.005 at 0, and small
    // values stay as they are there. Negative amounts are written out in full at notation 0: -2 at
    // 1 becomes -2000.
    const Case cases[] = {
        {999.9f, 0, 999.9f, 0}, {1000, 0, 1, 1},    {1e6f, 0, 1, 2},    {0.5f, 1, 500, 0},
        {0, 4, 0, 0},           {5, -1, 0.005f, 0}, {-2, 1, -2000, 0},  {-5, 0, -5, 0},
        {-5000, 0, -5000, 0},   {1.5f, 3, 1.5f, 3}, {2500, 1, 2.5f, 2}, {0.002f, 2, 2, 1},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.value) + " at " + std::to_string(c.notation);
        ExpectAmount(SuperBigFloat(c.value, c.notation), c.expectedValue, c.expectedNotation, what);
        // The same row goes in unnormalised and through NotationUpdate, which has to agree with
        // the constructor.
        SuperBigFloat set = Raw(c.value, c.notation);
        set.NotationUpdate();
        ExpectAmount(set, c.expectedValue, c.expectedNotation, what + " (NotationUpdate)");
    }
    EXPECT_FALSE(std::signbit(SuperBigFloat(-0.0f).value)) << "zero is always +0";
    // In float arithmetic -5 * 0 is -0, so the sign has to be dropped when the product is
    // normalised.
    EXPECT_FALSE(std::signbit(SuperBigFloat(-5, 0).Multiply(0).value));
}

TEST_F(SuperBigFloatTest, NonFiniteAndExtremeAmountsEndNormalised) {
    ExpectAmount(SuperBigFloat(std::nanf("")), 0, 0, "NaN");
    ExpectAmount(SuperBigFloat(std::nanf(""), 7), 0, 0, "NaN at 7");
    // Positive infinity becomes the largest float below 1000 at 680, the last notation that has a
    // name, whatever notation it came with.
    const SuperBigFloat big(kInf, 3);
    EXPECT_EQ(big.value, std::nextafter(1000.0f, 0.0f));
    EXPECT_EQ(big.notation, 680);
    EXPECT_EQ(big.ToString(), "1000zz");  // the largest mantissa shows rounded by G4
    // Negative amounts live at notation 0 and so have no top notation to stop at; the infinity
    // stays.
    const SuperBigFloat negative(-kInf, 5);
    EXPECT_EQ(negative.value, -kInf);
    EXPECT_EQ(negative.notation, 0);
    // Extreme notations end at once rather than one step per notation.
    ExpectAmount(SuperBigFloat(0, kIntMax), 0, 0, "0 at INT_MAX");
    ExpectAmount(SuperBigFloat(5, kIntMin), 0, 0, "5 at INT_MIN");
    // Written out at notation 0 this would be -1000^INT_MAX, far past the float range, so it ends
    // at minus infinity.
    const SuperBigFloat minusHuge(-1, kIntMax);
    EXPECT_EQ(minusHuge.value, -kInf);
    EXPECT_EQ(minusHuge.notation, 0);
    // Division by zero is outside the domain but still ends normalised.
    const SuperBigFloat byZero = SuperBigFloat(5).Divide(0);
    // 5 / 0 is infinite and ends at the top notation, while 0 / 0 is NaN and ends as zero.
    EXPECT_EQ(byZero.notation, 680);
    ExpectAmount(SuperBigFloat(0).Divide(0), 0, 0, "0 / 0");
}

TEST_F(SuperBigFloatTest, PlusAndMinus) {
    struct Case {
        SuperBigFloat a, b;
        float plusValue;
        int plusNotation;
        float minusValue;
        int minusNotation;
    };
    // The operand with the lower notation is scaled down to the higher one and then added. For 1M
    // - 1 the 1 becomes 0.000001, the difference 0.999999 is below 1, and normalising gives
    // 999.999 at notation 1. From three notations apart the smaller operand no longer counts.
    const Case cases[] = {
        {{1.5f, 1}, {500, 0}, 2, 1, 1, 1},          // 1.5K + 500 = 2K; 1.5K - 500 = 1K
        {{1.5f, 5}, {1, 2}, 1.5f, 5, 1.5f, 5},      // a million times smaller: dropped
        {{1, 2}, {1.5f, 5}, 1.5f, 5, -1.5e15f, 0},  // and swapped; minus negates the larger
        {{1, 1}, {1, 1}, 2, 1, 0, 0},               // 1K - 1K = 0
        {{1, 0}, {2, 0}, 3, 0, -1, 0},              // 1 - 2 = -1
        {{1, 1}, {2, 1}, 3, 1, -1000, 0},           // 1K - 2K = -1000 at notation 0
        {{5, 2}, {1, 6}, 1, 6, -1e18f, 0},          // 5M - 1aa... is -10^18 at notation 0
        {{999, 2}, {1, 0}, 999, 2, 999, 2},         // notations 2 apart still add
        {{1, 2}, {1, 0}, 1.000001f, 2, 999.999f, 1},
        {{-5, 0}, {1, 1}, 995, 0, -1005, 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.a.ToString() + " and " + c.b.ToString();
        ExpectAmount(c.a.Plus(c.b), c.plusValue, c.plusNotation, what + " plus");
        ExpectAmount(c.a.Minus(c.b), c.minusValue, c.minusNotation, what + " minus");
    }
    ExpectAmount(SuperBigFloat(1.5f, 1).Plus(500.0f), 2, 1, "Plus(float)");
    // The float is made an amount first, 2K here, so 1K - 2K gives -1 at notation 1, written out
    // as -1000.
    ExpectAmount(SuperBigFloat(1, 1).Minus(2000.0f), -1000, 0, "Minus(float)");
    // Neither operand changes.
    SuperBigFloat a(1.5f, 1), b(500);
    (void)a.Plus(b);
    (void)a.Minus(b);
    ExpectAmount(a, 1.5f, 1, "a unchanged");
    ExpectAmount(b, 500, 0, "b unchanged");
}

TEST_F(SuperBigFloatTest, MultiplyDivideAndPow) {
    // Values multiply and notations add: 2 * 3 = 6 and 1 + 1 = 2.
    ExpectAmount(SuperBigFloat(2, 1).Multiply(SuperBigFloat(3, 1)), 6, 2, "2K * 3K");
    // Values divide and notations subtract: 2 / 4 = 0.5 at 1 - 2 = -1, which is lifted to 0.0005
    // at notation 0.
    ExpectAmount(SuperBigFloat(2, 1).Divide(SuperBigFloat(4, 2)), 0.0005f, 0, "2K / 4M");
    ExpectAmount(SuperBigFloat(1).Divide(SuperBigFloat(1, 2)), 0.000001f, 0, "1 / 1M");
    ExpectAmount(SuperBigFloat(500, 1).Multiply(4.0f), 2, 2, "Multiply(float)");
    ExpectAmount(SuperBigFloat(-5).Multiply(SuperBigFloat(2, 1)), -10000, 0, "negative product");
    ExpectAmount(SuperBigFloat(3, 2).Divide(1.5f), 2, 2, "Divide(float)");

    // Pow works on its arguments alone; the 7 at notation 3 it is called on appears in none of the
    // results.
    const SuperBigFloat any(7, 3);
    ExpectAmount(any.Pow(SuperBigFloat(2), 10), 1.024f, 1, "2^10");
    // The value is raised and the notation multiplied by the exponent: 2^3 = 8 and 1 * 3 = 3.
    ExpectAmount(any.Pow(SuperBigFloat(2, 1), 3), 8, 3, "2K^3");
    ExpectAmount(any.Pow(SuperBigFloat(5, 4), 0), 1, 0, "x^0");
    // A negative exponent gives the reciprocal, 1 / 4 here.
    ExpectAmount(any.Pow(SuperBigFloat(2), -2), 0.25f, 0, "2^-2");
    ExpectAmount(any.Pow(SuperBigFloat(1, 1), -1), 0.001f, 0, "1K^-1");
    ExpectAmount(any.Pow(3.0f, 4), 81, 0, "Pow(float)");
    ExpectAmount(any.Pow(3.0f), 1, 0, "pow defaults to 0");
    // Huge powers saturate the notation instead of overflowing it.
    ExpectAmount(any.Pow(SuperBigFloat(1, 1), kIntMax), 1, kIntMax, "1K^INT_MAX");
    // At the other end the result is too small for a float and becomes zero. The line above shows
    // that a finite value may keep a notation beyond 680; only an infinite one is brought down to
    // it.
    ExpectAmount(any.Pow(SuperBigFloat(1, 1), kIntMin), 0, 0, "1K^INT_MIN");
}

TEST_F(SuperBigFloatTest, Comparison) {
    // Notation decides before value, so 1 at 2 is greater than 999 at 1. This holds only for
    // normalised amounts, where a higher notation always means a larger amount.
    const SuperBigFloat million(1, 2), nines(999, 1), same(999, 1);
    EXPECT_TRUE(million.IsGreater(nines));
    EXPECT_FALSE(nines.IsGreater(million));
    EXPECT_TRUE(nines.IsGreaterOrEqual(same));
    EXPECT_FALSE(nines.IsGreater(same));
    EXPECT_TRUE(SuperBigFloat(1, 1).IsGreater(999.0f));
    EXPECT_TRUE(SuperBigFloat(1, 1).IsGreaterOrEqual(1000.0f));  // the float is normalised to 1K first
    EXPECT_FALSE(SuperBigFloat(1, 1).IsGreater(1000.0f));
    // Negative amounts and zero both sit at notation 0, so their values alone are compared.
    EXPECT_FALSE(SuperBigFloat(-5).IsGreater(0.0f));
    EXPECT_TRUE(SuperBigFloat(0).IsGreater(-5.0f));
}

TEST_F(SuperBigFloatTest, ToFloat) {
    EXPECT_EQ(SuperBigFloat::ToFloat(SuperBigFloat(1.5f, 2)), 1.5e6f);
    EXPECT_EQ(SuperBigFloat::ToFloat(SuperBigFloat(5)), 5.0f);
    EXPECT_EQ(SuperBigFloat::ToFloat(Raw(5, -1)), 5.0f);  // no multiplication at notation <= 0
    // 1000^20 is 10^60 and a float ends near 3.4 * 10^38, so the result is infinite.
    EXPECT_EQ(SuperBigFloat::ToFloat(SuperBigFloat(1, 20)), kInf);
    // The factor 1000^INT_MAX is infinite and 0 times infinity is NaN, so a zero value has to be
    // answered without multiplying.
    EXPECT_EQ(SuperBigFloat::ToFloat(Raw(0, kIntMax)), 0.0f);
}

TEST_F(SuperBigFloatTest, ToString) {
    struct Case {
        SuperBigFloat amount;
        const char* format;
        bool textCode;
        const char* text;
    };
    // An empty format rounds to four significant digits, 12.345 to 12.35. Rounding touches only
    // the text: 999.6 with "f0" prints 1000 and does not move on to 1K. A notation that has no
    // name is printed as its number in brackets, on both sides of the named range. The text code
    // form puts a size tag before the suffix.
    const Case cases[] = {
        {{1.23456f, 2}, "", false, "1.235M"},
        {{0}, "", false, "0"},
        {{7, 5}, "", false, "7aa"},
        {{1, 680}, "", false, "1zz"},
        {{1.5f, 1}, "", true, "1.5<size=75%>K"},
        {{999}, "", false, "999"},
        {{12.345f, 1}, "", false, "12.35K"},
        {{4.2f, 5}, "", false, "4.2aa"},
        {{999.6f}, "f0", false, "1000"},
        {{1.5f, 3}, "G3", false, "1.5B"},
        {{-2500}, "", false, "-2500"},
        {{2, 4}, "", false, "2T"},
        {{3, 31}, "", false, "3ba"},
        {Raw(5, -2), "", false, "5[-2]"},
        {Raw(5, -2), "", true, "5<size=75%>[-2]</size>"},
        {Raw(1, 681), "", false, "1[681]"},
        {Raw(1, 681), "", true, "1<size=75%>[681]</size>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.amount.ToString(c.format, c.textCode), c.text);
    }
    // Asserted because the expected texts below make sense only once the culture has changed.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    EXPECT_EQ(SuperBigFloat(1.5f, 1).ToString(), "1,5K");
    EXPECT_EQ(SuperBigFloat(1.23456f, 2).ToString(), "1,235M");
}

TEST_F(SuperBigFloatTest, NotationNames) {
    const std::vector<std::string>& names = SuperBigFloat::NotationNames();
    // One empty name, four single letters and 26 * 26 = 676 pairs make 681. The pairs start at
    // index 5, so "ba" is at 5 + 26 = 31 and "zz" at 5 + 675 = 680.
    ASSERT_EQ(names.size(), 681u);
    const std::pair<int, const char*> cases[] = {{0, ""},   {1, "K"},  {2, "M"},   {3, "B"},   {4, "T"},
                                                 {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"}};
    for (auto [i, text] : cases) EXPECT_EQ(names[static_cast<size_t>(i)], text) << i;
    EXPECT_EQ(&SuperBigFloat::NotationNames(), &names) << "built once and shared";
}

TEST_F(SuperBigFloatTest, FromString) {
    struct Case {
        const char* text;
        float value;
        int notation;
    };
    // A long run of digits is read as its first six plus a count of the rest. The twenty-digit row
    // leaves 14 digits, four notations and two digits over: 123456 * 100 at notation 4, normalised
    // to 12.3456 at 6. Digits after the sixth are lost that way, while texts read whole keep what
    // a float can hold.
    const Case cases[] = {
        {"12", 12, 0},
        {"2500", 2.5f, 1},
        {"100000000", 100, 2},
        {"1234567890", 1.23456f, 3},  // long form: 123456 * 10 at notation 1
        {"1234567", 1.23456f, 2},     // long form: the seventh digit is not read
        {"123456", 123.456f, 1},
        {"12345678901234567890", 12.3456f, 6},
        {"100000", 100, 1},         // a head of 100000 is not above 100000: read whole
        {"-1234567", -1234567, 0},  // negative amounts stay at notation 0
        {"1.5", 1.5f, 0},
        {" 42 ", 42, 0},
        // A head above 100000 followed by more than digits is read whole, not as a digit run.
        {"123456.5", 123.4565f, 1},
        {"123456e3", 123.456f, 2},
        {"12345e7", 123.45f, 3},  // the six-character head alone is no number, the text is
        // Beyond float range but a number: sized through a double.
        {"100000000000000000000000000000000000000000000", 100, 14},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a line logged by one text is not held against the
        // next.
        engine::LogCapture log;
        const std::optional<SuperBigFloat> a = SuperBigFloat::FromString(c.text);
        // The amount is read through the optional on the next line, which needs one to be there.
        ASSERT_TRUE(a.has_value()) << c.text;
        ExpectAmount(*a, c.value, c.notation, c.text);
        EXPECT_TRUE(log.lines().empty()) << c.text;
    }
    // "1234567x" has a head above 100000 but more than digits after it, so it is read whole and
    // refused there; it does not pass for the number in front of the x.
    for (const char* bad : {"abc", "", "12abc", "1234567x", "12,34.5.6"}) {
        engine::LogCapture log;
        EXPECT_FALSE(SuperBigFloat::FromString(bad).has_value()) << bad;
        EXPECT_TRUE(log.Contains(std::string("Input string is not in a number format : ") + bad)) << bad;
    }
}

TEST_F(SuperBigFloatTest, FromStringInCommaDecimalCulture) {
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    ExpectAmount(*SuperBigFloat::FromString("1,5"), 1.5f, 0, "1,5");
    ExpectAmount(*SuperBigFloat::FromString("2500,5"), 2.5005f, 1, "2500,5");
    // Points are group separators in German. The text is no plain run of digits, so it is read
    // whole and keeps its seventh digit, unlike the digit run below.
    ExpectAmount(*SuperBigFloat::FromString("1.234.567"), 1.234567f, 2, "1.234.567");
    ExpectAmount(*SuperBigFloat::FromString("1234567890"), 1.23456f, 3, "digit run");
}

TEST_F(SuperBigFloatTest, AddAndDeductTellListeners) {
    SuperBigFloat balance(1, 1);
    std::vector<std::string> calls;
    // The listener runs after the change, so self already shows the new balance, while other is
    // the amount given.
    balance.onChangeValue.Add([&](SuperBigFloat& self, const SuperBigFloat& other, Math type) {
        EXPECT_EQ(&self, &balance);
        calls.push_back(self.ToString() + (type == Math::plus ? " +" : " -") + other.ToString());
    });
    balance.Add(SuperBigFloat(500));
    balance.Deduct(SuperBigFloat(1, 1));
    balance.Add(250.0f);
    balance.Deduct(50.0f);
    balance.Add(SuperBigFloat(1, 2), true);
    balance.Deduct(SuperBigFloat(1, 1), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"1.5K +500", "500 -1K", "750 +250", "700 -50"}));
    // The two silent calls still count: 700 + 1M is 1.0007M, and less 1K that is 0.9997M,
    // normalised to 999.7 at notation 1.
    ExpectAmount(balance, 999.7f, 1, "after the silent changes");

    // Adding a balance to itself tells the amount added, not the new total.
    calls.clear();
    balance.Clone(SuperBigFloat(300));
    // Here the amount is the balance itself. It has to be copied before the sum is stored, or the
    // listener would hear 600 instead of 300.
    balance.Add(balance);
    balance.Deduct(balance);
    EXPECT_EQ(calls, (std::vector<std::string>{"600 +300", "0 -600"}));
}

TEST_F(SuperBigFloatTest, DerivedBalanceOverridesAddAndDeduct) {
    TestBalance balance;
    SuperBigFloat& base = balance;
    int told = 0;
    balance.onChangeValue.Add([&](SuperBigFloat&, const SuperBigFloat&, Math) { ++told; });
    base.Add(5.0f);  // the float form goes through the override
    balance.Add(3.0f);
    // The balance holds 8 here, so the override empties it without telling anyone, and told stays
    // at the 2 of the two Adds.
    base.Deduct(100.0f);  // the override keeps it at zero
    EXPECT_EQ(balance.adds, 2);
    EXPECT_EQ(balance.deducts, 1);
    EXPECT_EQ(told, 2);
    ExpectAmount(balance, 0, 0, "clamped");
}

TEST_F(SuperBigFloatTest, CopiesAndMovesKeepListenersWithTheirObject) {
    SuperBigFloat balance(5, 1);
    int told = 0;
    balance.onChangeValue.Add([&](SuperBigFloat&, const SuperBigFloat&, Math) { ++told; });

    SuperBigFloat copy(balance);
    ExpectAmount(copy, 5, 1, "copy");
    EXPECT_EQ(copy.onChangeValue.Count(), 0u);

    // A move takes the amount and leaves the listeners behind, because they were added to watch
    // this object and not its number.
    SuperBigFloat moved(std::move(balance));
    ExpectAmount(moved, 5, 1, "moved");
    EXPECT_EQ(moved.onChangeValue.Count(), 0u);
    EXPECT_EQ(balance.onChangeValue.Count(), 1u) << "a moved-from balance keeps its listeners";

    balance = SuperBigFloat(7, 2);  // assignment takes the amount only
    ExpectAmount(balance, 7, 2, "assigned");
    SuperBigFloat other(1);
    balance = std::move(other);
    // Copy and move assignment both keep the listener on the target, which the single call after
    // the next Add confirms.
    balance = copy;
    EXPECT_EQ(balance.onChangeValue.Count(), 1u);
    balance.Add(1.0f);
    EXPECT_EQ(told, 1);
    copy.Add(1.0f);
    moved.Add(1.0f);
    EXPECT_EQ(told, 1);

    // Clone copies the amount unchanged and tells nobody.
    balance.Clone(Raw(2500, 0));
    ExpectAmount(balance, 2500, 0, "cloned, not normalised");
    balance.Clone();
    ExpectAmount(balance, 0, 0, "cloned to zero");
    EXPECT_EQ(told, 1);
}

TEST_F(SuperBigFloatTest, FieldsVisitsValueThenNotation) {
    SuperBigFloat a(1.5f, 2);
    std::vector<std::string> names;
    // The parameter is generic because value is a float and notation an int, and a reference so
    // that the visitor can write to the fields.
    auto visit = [&](const char* name, auto& field) {
        names.push_back(name);
        field = field + 1;
    };
    a.Fields(visit);
    EXPECT_EQ(names, (std::vector<std::string>{"value", "notation"}));
    ExpectAmount(a, 2.5f, 3, "the visitor reaches the fields themselves");
}

TEST_F(SuperBigFloatTest, ThousandPowersAreTheFloatPowers) {
    // Plus and Minus use a table for 1000^d; it must equal what a float power gives.
    const std::pair<int, float> table[] = {{-2, 1e-6f}, {-1, 1e-3f}, {0, 1.0f}, {1, 1e3f}, {2, 1e6f}};
    // Compared exactly and not within a tolerance: each table entry has to be the very float that
    // the rounded double power gives.
    for (auto [d, f] : table) EXPECT_EQ(static_cast<float>(std::pow(1000.0, d)), f) << d;
    // The notations are 0 and 2, so the first operand is scaled by 1000^-2, the smallest entry of
    // the table.
    ExpectAmount(SuperBigFloat(1, 0).Plus(SuperBigFloat(1, 2)), 1.000001f, 2, "uses 1000^-2");
}
