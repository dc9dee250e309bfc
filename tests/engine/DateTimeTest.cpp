/*
 * Checks the conversions between civil fields, Unix seconds, ticks and ISO 8601 text. Each civil
 * case goes out to Unix seconds and back, so an error in either direction shows.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"

using engine::DateTime;

TEST(DateTime, CivilRoundTripAndUnixEpoch) {
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t unix;
    };
    // The last case lies one second before the epoch: -1 must read as 23:59:59 on the previous
    // day, not as a negative field of 1970.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {2000, 2, 29, 12, 30, 15, 951827415},
        {2026, 12, 23, 9, 53, 33, 1798019613},
        {1969, 12, 31, 23, 59, 59, -1},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ToUnixSecondsWhole(), c.unix) << c.y;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(DateTime::FromUnixSeconds(static_cast<double>(c.unix)), t);
    }
    // Ticks count from the first day of year 1, not from 1970.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks(), 0);
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, Iso8601) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T09:53:33Z", t));
    EXPECT_EQ(t.ToIso8601(), "2026-12-23T09:53:33Z");
    // A date alone means midnight. Below, the Z may be left out and a fraction of .5 gives 500
    // milliseconds.
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23", t));
    EXPECT_EQ(t, DateTime::FromCivil(2026, 12, 23));
    ASSERT_TRUE(DateTime::TryParseIso8601("2026-12-23T09:53:33.5", t));
    EXPECT_EQ(t.Millisecond(), 500);
    for (const char* bad : {"", "2026-13-01", "2026-02-30T00:00:00Z", "2026-12-23T25:00", "2026/12/23",
                            "2026-12-23T09:53:33Zjunk"}) {
        EXPECT_FALSE(DateTime::TryParseIso8601(bad, t)) << bad;
    }
}
