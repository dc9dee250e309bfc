/*
 * Checks the rules a balance adds to a plain amount: it cannot be overdrawn, it refuses negative
 * amounts, and it tells its listeners of each change that is not silent. Most tests fill a balance
 * first and attach an Ear afterwards, so that the ear holds only what the call under test told.
 * Some calls go through a SuperBigFloat reference, to show that the rules also hold for code that
 * knows only the base type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Currency.h"
#include "engine/Debug.h"

namespace {

struct Heard {
    float value;
    int notation;
    float amount;
    int amountNotation;
    SuperBigFloat::MathType type;
};

// Records what the balance's listeners were told.
struct Ear {
    // The listener keeps a pointer to this Ear and is never removed, so the balance must not
    // change after the Ear is gone.
    explicit Ear(SuperBigFloat& balance) {
        balance.onChangeValue.Add(
            [this](SuperBigFloat& self, const SuperBigFloat& other, SuperBigFloat::MathType t) {
                // The numbers are copied during the call, as the balance behind the reference goes
                // on changing.
                heard.push_back(Heard{self.value, self.notation, other.value, other.notation, t});
            });
    }
    std::vector<Heard> heard;
};

TEST(CurrencyTest, NewBalanceIsZero) {
    Currency c;
    EXPECT_EQ(c.value, 0);
    EXPECT_EQ(c.notation, 0);
}

TEST(CurrencyTest, SpendOfExactlyTheBalanceLeavesZero) {
    Currency c;
    // 2 at notation 3 is 2 * 1000^3. Spending it all also brings the notation back to 0.
    c.Earn(SuperBigFloat(2, 3), true);
    Ear ear(c);
    EXPECT_TRUE(c.Spend(SuperBigFloat(2, 3)));
    EXPECT_EQ(c.value, 0);
    EXPECT_EQ(c.notation, 0);
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].type, SuperBigFloat::MathType::minus);
    EXPECT_EQ(ear.heard[0].amount, 2);
    EXPECT_EQ(ear.heard[0].amountNotation, 3);
}

TEST(CurrencyTest, SpendOfMoreThanTheBalanceChangesAndTellsNothing) {
    Currency c;
    c.Earn(10.0f);
    Ear ear(c);
    EXPECT_FALSE(c.Spend(11.0f));
    // 1 at notation 1 is 1000, more than the 10 held, although its value field is the smaller one.
    EXPECT_FALSE(c.Spend(SuperBigFloat(1, 1)));
    EXPECT_EQ(c.value, 10);
    EXPECT_TRUE(ear.heard.empty());
}

TEST(CurrencyTest, DeductThroughTheBaseTypeCannotOverdraw) {
    Currency c;
    c.Earn(10.0f);
    Ear ear(c);
    SuperBigFloat& asAmount = c;
    asAmount.Deduct(SuperBigFloat(11));
    asAmount.Deduct(11.0f);
    EXPECT_EQ(c.value, 10);
    EXPECT_TRUE(ear.heard.empty());

    asAmount.Deduct(4.0f);
    EXPECT_EQ(c.value, 6);
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].type, SuperBigFloat::MathType::minus);
}

TEST(CurrencyTest, SmallGainOnABigBalanceIsLostButStillTold) {
    Currency c;
    c.Earn(SuperBigFloat(2, 3), true);
    Ear ear(c);
    // The two notations are three apart, too far for a float to hold the sum, so the gain is
    // dropped while the listener still hears of 5.
    c.Earn(5.0f);
    EXPECT_EQ(c.value, 2);
    EXPECT_EQ(c.notation, 3);
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].type, SuperBigFloat::MathType::plus);
    EXPECT_EQ(ear.heard[0].amount, 5);
    EXPECT_EQ(ear.heard[0].value, 2);
}

TEST(CurrencyTest, AddThroughTheBaseTypeIsAnEarn) {
    Currency c;
    Ear ear(c);
    SuperBigFloat& asAmount = c;
    asAmount.Add(SuperBigFloat(1500), true);  // silent
    EXPECT_FLOAT_EQ(c.value, 1.5f);
    EXPECT_EQ(c.notation, 1);
    EXPECT_TRUE(ear.heard.empty());
    asAmount.Add(500.0f);  // the float form always tells
    EXPECT_FLOAT_EQ(c.value, 2.0f);
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].type, SuperBigFloat::MathType::plus);
    EXPECT_EQ(ear.heard[0].amount, 500);
}

TEST(CurrencyTest, SilentSpendChangesTheBalanceOnly) {
    Currency c;
    c.Earn(7.0f);
    Ear ear(c);
    EXPECT_TRUE(c.Spend(SuperBigFloat(3), true));
    EXPECT_EQ(c.value, 4);
    EXPECT_TRUE(ear.heard.empty());
}

TEST(CurrencyTest, SpendingTheBalanceItselfTellsTheAmountSpent) {
    Currency c;
    c.Earn(8.0f);
    Ear ear(c);
    // The amount and the balance are one object here. Unless the amount is copied first, the
    // listener would be told 0 instead of 8.
    EXPECT_TRUE(c.Spend(c));
    EXPECT_EQ(c.value, 0);
    ASSERT_EQ(ear.heard.size(), 1u);
    EXPECT_EQ(ear.heard[0].amount, 8);
}

TEST(CurrencyTest, NegativeAmountsAreRefused) {
    engine::LogCapture log;
    Currency c;
    c.Earn(5.0f);
    Ear ear(c);
    c.Earn(SuperBigFloat(-8));
    EXPECT_FALSE(c.Spend(SuperBigFloat(-3)));
    EXPECT_EQ(c.value, 5);
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_TRUE(log.Contains("Currency >> Earn of a negative amount refused"));
    EXPECT_TRUE(log.Contains("Currency >> Spend of a negative amount refused"));
}

}  // namespace
