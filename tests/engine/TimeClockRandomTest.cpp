/*
 * Checks the sources of time and chance: frame times fed by Engine::Tick, a wall clock that can be
 * faked, and a seeded random generator. Ticks move both Time and the fake clock, but the time
 * scale affects only Time. The clock's settings are static and outlast an Engine, so each clock
 * test ends by going back to the system clock.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/Clock.h"
#include "engine/DateTimeText.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

using namespace engine;

TEST(Time, ScaledAndUnscaledFrameTime) {
    Engine engine;
    engine.Tick(0.5f);
    Time::SetTimeScale(0.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // The second frame passes at scale 0, so scaled time stays at 0.5 while real time reaches 1.0.
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Clock, FakeClockFollowsFramesAndJumps) {
    DateTime start = DateTime::FromCivil(2026, 12, 23, 9, 0, 0);
    Clock::UseFake(start);
    {
        Engine engine;
        for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 30);
        Time::SetTimeScale(0.0f);  // the wall clock does not care about time scale
        for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 30);
    }
    // Sixty ticks of 1/30 s make 2 s, half of them at scale 0; the tolerance absorbs rounding.
    EXPECT_NEAR(Clock::UtcNow().SecondsSince(start), 2.0, 1e-6);
    Clock::Skip(3600);
    EXPECT_EQ(Clock::UtcNow().Hour(), 10);
    Clock::SetFake(start);
    EXPECT_EQ(Clock::UtcNow(), start);
    Clock::SetLocalOffsetMinutes(90);
    // 90 minutes are 5400 s, added by Now but not by UtcNow.
    EXPECT_EQ(Clock::Now(), start.AddSeconds(5400));
    Clock::SetLocalOffsetMinutes(0);
    Clock::UseSystem();
    EXPECT_GT(Clock::UtcNow().Year(), 2000);
}

// Past the year 9999 no date text reads back; the clock stops at the last instant that does.
TEST(Clock, StopsAtTheEndsOfTheDatesTheTextsHold) {
    const DateTime start = DateTime::FromCivil(2026, 12, 23, 9, 0, 0);
    // The smallest skip is already some 29,000 years; the others show that huge and infinite
    // values are clamped too.
    for (double skip : {9.3e11, 1e300, std::numeric_limits<double>::infinity()}) {
        Clock::UseFake(start);
        Clock::Skip(skip);
        EXPECT_EQ(Clock::UtcNow(), DateTime::MaxValue()) << skip;
        // A positive offset must not push local time past the maximum either.
        Clock::SetLocalOffsetMinutes(345);
        EXPECT_EQ(Clock::Now(), DateTime::MaxValue()) << skip;
        Clock::SetLocalOffsetMinutes(0);
        DateTime back;
        ASSERT_TRUE(DateTimeText::TryParse(DateTimeText::Invariant(Clock::UtcNow()), back))
            << DateTimeText::Invariant(Clock::UtcNow());
        EXPECT_EQ(back.Year(), 9999);
        Clock::Skip(-skip);
        EXPECT_EQ(Clock::UtcNow(), DateTime::MinValue()) << skip;
    }
    // One second before the end, 90 ticks add 3 s, so advancing by frames has to clamp as well.
    Clock::UseFake(DateTime::FromCivil(9999, 12, 31, 23, 59, 59));
    {
        Engine engine;
        for (int i = 0; i < 90; ++i) engine.Tick(1.0f / 30);
    }
    EXPECT_EQ(Clock::UtcNow(), DateTime::MaxValue());
    Clock::SetFake(DateTime::FromCivil(10001, 1, 1));
    EXPECT_EQ(Clock::UtcNow(), DateTime::MaxValue());
    Clock::UseSystem();
}

TEST(Random, SeededSequenceAndRanges) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound of the integer form is excluded, leaving the six values -3 to 2.
        int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);  // every value of [-3, 3) comes up
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_LE(f, 2.5f);
    }
}
