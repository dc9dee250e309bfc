/*
 * Checks how dates are written as text and read back. There is a fixed invariant form, a tolerant
 * parser for saved text, and display forms that follow a culture, with a strict parser that
 * accepts only that culture's general form. Most tests write a time, parse it and compare the
 * result, so the writer and the reader must agree to the second. Without a culture argument the
 * display forms use the process-wide current culture, which a test that changes it has to put
 * back.
 */
#include <gtest/gtest.h>

#include "engine/Culture.h"
#include "engine/DateTimeText.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeText;

namespace {

// Looks up a culture for use as a reference. The check is non-fatal because a fatal one cannot be
// used in a function that returns a value; an unknown name therefore fails the test and goes on
// with the invariant culture instead of dereferencing null.
const Culture& C(const char* name) {
    const Culture* c = Culture::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : Culture::Invariant();
}

}  // namespace

TEST(DateTimeText, InvariantFormRoundTrips) {
    EXPECT_EQ(DateTimeText::Invariant(DateTime::FromCivil(2026, 12, 23, 9, 53, 33)), "12/23/2026 09:53:33");
    // Fields are padded, the year to four digits, so year 5 is written as 0005.
    EXPECT_EQ(DateTimeText::Invariant(DateTime::FromCivil(5, 1, 2, 3, 4, 5)), "01/02/0005 03:04:05");
    // These are whole seconds, since the invariant form writes no fraction. The list includes a
    // leap day and both ends of the range of years.
    for (DateTime t :
         {DateTime::FromCivil(2026, 12, 23, 9, 53, 33), DateTime::FromCivil(2000, 2, 29, 23, 59, 59),
          DateTime::FromCivil(1, 1, 1), DateTime::FromCivil(9999, 12, 31, 23, 59, 59)}) {
        DateTime back;
        ASSERT_TRUE(DateTimeText::TryParse(DateTimeText::Invariant(t), back)) << DateTimeText::Invariant(t);
        EXPECT_EQ(back, t);
    }
}

TEST(DateTimeText, TryParseReadsSavedForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // On the 12-hour clock 9 PM becomes 21, 12 AM becomes 0 and 12:30 pm stays 12:30; the marker
    // may be lower case or touch the digits. Seconds and the whole time part are optional, spaces
    // and tabs around the text are ignored, and underscores may stand for the colons.
    const Case cases[] = {
        {"12/23/2026 09:53:33", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"12/23/2026 9:53:33 AM", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"12/23/2026 9:53:33 PM", DateTime::FromCivil(2026, 12, 23, 21, 53, 33)},
        {"12/23/2026 12:00:00 AM", DateTime::FromCivil(2026, 12, 23, 0, 0, 0)},
        {"12/23/2026 12:30 pm", DateTime::FromCivil(2026, 12, 23, 12, 30, 0)},
        {"12/23/2026 9:53:33PM", DateTime::FromCivil(2026, 12, 23, 21, 53, 33)},
        {"1/2/2026 3:04", DateTime::FromCivil(2026, 1, 2, 3, 4, 0)},
        {"2026/12/23 09:53:33", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"2026/12/23 09:53:33.250", DateTime::FromCivil(2026, 12, 23, 9, 53, 33, 250)},
        {"2026/12/23T09:53:33Z", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"2026-12-23T09:53:33Z", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"12/23/2026 09_53_33", DateTime::FromCivil(2026, 12, 23, 9, 53, 33)},
        {"  12/23/2026\t", DateTime::FromCivil(2026, 12, 23)},
        {"2024/2/29", DateTime::FromCivil(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        DateTime t;
        ASSERT_TRUE(DateTimeText::TryParse(c.text, t)) << c.text;
        EXPECT_EQ(t, c.expected) << c.text << " read as " << DateTimeText::Invariant(t);
    }
    // With a marker the hour must be 1 to 12, so both "13:00 PM" and "0:30 PM" fail. An hour needs
    // its minutes, a year needs exactly four digits, and a UTC offset is refused instead of being
    // dropped. 2/29/2025 fails because 2025 is not a leap year.
    for (const char* bad :
         {"", "abc", "2/30/2026", "2/29/2025", "13/01/2026", "12/23/26", "12/23/2026 25:00",
          "12/23/2026 24:00", "12/23/2026 10:61", "12/23/2026 10:00:60", "12/23/2026 13:00 PM",
          "12/23/2026 0:30 PM", "12/23/2026x", "12/23/2026 09:53:33 +02:00", "12/23/2026 09:53:33.",
          "12/23/2026 09:53:33 XM", "123/1/2026", "2026/12/23 9", "12/23/20260"}) {
        // A recognisable earlier value shows whether a failed parse wrote to its output.
        DateTime t = DateTime::FromCivil(1999, 1, 1);
        EXPECT_FALSE(DateTimeText::TryParse(bad, t)) << bad;
        EXPECT_EQ(t, DateTime::FromCivil(1999, 1, 1)) << "unchanged on failure: " << bad;
    }
}

TEST(DateTimeText, DisplayFormsInCultures) {
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 9, 53, 33);
    struct Case {
        const char* culture;
        const char* general;
        const char* shortDate;
    };
    // Cultures differ in field order, separator, clock and padding: en-US uses AM and PM, and
    // ja-JP writes the hour 9 unpadded where de-DE and fr-FR write 09.
    const Case cases[] = {
        {"en-US", "12/23/2026 9:53:33 AM", "12/23/2026"},
        {"de-DE", "23.12.2026 09:53:33", "23.12.2026"},
        {"fr-FR", "23/12/2026 09:53:33", "23/12/2026"},
        {"ja-JP", "2026/12/23 9:53:33", "2026/12/23"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText::General(t, C(c.culture)), c.general) << c.culture;
        EXPECT_EQ(DateTimeText::ShortDate(t, C(c.culture)), c.shortDate) << c.culture;
    }
    EXPECT_EQ(DateTimeText::General(t, Culture::Invariant()), "12/23/2026 09:53:33");
    EXPECT_EQ(DateTimeText::ShortDate(t, Culture::Invariant()), "12/23/2026");
    // Dates before 1582 stay in the proleptic Gregorian calendar, like DateTime.
    EXPECT_EQ(DateTimeText::ShortDate(DateTime::FromCivil(1500, 3, 1), C("en-US")), "3/1/1500");
}

TEST(DateTimeText, EnUsGeneralFormReadsBack) {
    // Older saves hold the en-US general form; it must read back to the second.
    for (DateTime t :
         {DateTime::FromCivil(2026, 12, 23, 0, 5, 9), DateTime::FromCivil(2026, 12, 23, 12, 0, 0),
          DateTime::FromCivil(2026, 7, 4, 23, 59, 59)}) {
        DateTime back;
        const std::string text = DateTimeText::General(t, C("en-US"));
        ASSERT_TRUE(DateTimeText::TryParse(text, back)) << text;
        EXPECT_EQ(back, t) << text;
    }
}

TEST(DateTimeText, DisplayFormsFollowTheCurrentCulture) {
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 9, 53, 33);
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(DateTimeText::ShortDate(t), "23.12.2026");
    // The current culture outlives this test, so it is put back for the tests that expect en-US.
    Culture::SetCurrent("en-US");
    EXPECT_EQ(DateTimeText::ShortDate(t), "12/23/2026");
}

TEST(DateTimeText, GeneralFormReadsBackInItsCulture) {
    // 4 March has a day and a month that are both valid as either, so swapped fields would give 3
    // April instead of a failed parse.
    const DateTime times[] = {DateTime::FromCivil(2026, 12, 23, 0, 5, 9),
                              DateTime::FromCivil(2026, 3, 4, 13, 0, 0),
                              DateTime::FromCivil(2000, 2, 29, 23, 59, 59)};
    for (const char* name : {"en-US", "de-DE", "fr-FR", "ja-JP"}) {
        for (DateTime t : times) {
            const std::string text = DateTimeText::General(t, C(name));
            DateTime back;
            ASSERT_TRUE(DateTimeText::TryParseGeneral(text, back, C(name))) << name << ": " << text;
            EXPECT_EQ(back, t) << name << ": " << text;
        }
    }
    // Only the culture's own form, whole: another culture's text, trailing text and a day that does
    // not exist fail.
    const DateTime keep = DateTime::FromCivil(1999, 1, 1);
    // The first entry spells out std::pair so that the element type can be deduced; the others
    // convert to it. Its text has the French layout, whose slashes the German form must refuse.
    for (const auto& [text, name] : {std::pair{"04/03/2026 13:00:00", "de-DE"},
                                     {"23.12.2026 09:53:33", "en-US"},
                                     {"23.12.2026 09:53:33 x", "de-DE"},
                                     {"31.02.2026 09:53:33", "de-DE"},
                                     {"", "fr-FR"}}) {
        DateTime t = keep;
        EXPECT_FALSE(DateTimeText::TryParseGeneral(text, t, C(name))) << name << ": " << text;
        EXPECT_EQ(t, keep);
    }
}
