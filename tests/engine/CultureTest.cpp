/*
 * Checks how cultures are looked up, what names and number symbols they carry, and how the
 * process-wide current culture changes. A lookup gives a pointer to one shared object per culture,
 * or null for an unknown name, so the tests compare addresses as well as text. The current culture
 * is state shared by the tests in the process: the test that changes it expects en-US at its start
 * and brings it back through the registry reset.
 */
#include <gtest/gtest.h>

#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/ProcessRegistry.h"

using engine::Culture;

TEST(Culture, CultureSymbolsAndNamesFromIcu) {
    struct Case {
        const char* name;
        const char* canonical;
        const char* icu;
        const char* english;
        const char* language;
        const char* decimal;
        const char* group;
        const char* minus;
    };
    // The lookup tidies case and separators: "de-de" and "fr_FR" come back as "de-DE" and "fr-FR",
    // while the ICU id uses underscores. Some symbols are not ASCII: French groups digits with a
    // narrow no-break space, Swedish with a no-break space, and the Swedish minus is U+2212, not a
    // hyphen.
    const Case cases[] = {
        {"en-US", "en-US", "en_US", "English (United States)", "English", ".", ",", "-"},
        {"de-de", "de-DE", "de_DE", "German (Germany)", "German", ",", ".", "-"},
        {"fr_FR", "fr-FR", "fr_FR", "French (France)", "French", ",", "\u202F", "-"},
        {"sv-SE", "sv-SE", "sv_SE", "Swedish (Sweden)", "Swedish", ",", "\u00A0", "\u2212"},
        {"de", "de", "de", "German", "German", ",", ".", "-"},
        {"zh-Hans-CN", "zh-Hans-CN", "zh_Hans_CN", "Chinese (Simplified, China)", "Chinese", ".", ",", "-"},
    };
    for (const Case& c : cases) {
        const Culture* culture = Culture::Find(c.name);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(culture, nullptr) << c.name;
        EXPECT_EQ(culture->Name(), c.canonical);
        EXPECT_EQ(culture->IcuLocaleId(), c.icu);
        EXPECT_EQ(culture->EnglishName(), c.english);
        EXPECT_EQ(culture->LanguageEnglishName(), c.language);
        EXPECT_EQ(culture->DecimalSeparator(), c.decimal) << c.name;
        EXPECT_EQ(culture->GroupSeparator(), c.group) << c.name;
        EXPECT_EQ(culture->NegativeSign(), c.minus) << c.name;
        EXPECT_FALSE(culture->IsInvariant());
        EXPECT_EQ(culture, Culture::Find(c.canonical)) << "one object per culture";
    }
    // There is no fallback to a shorter name: "en-US-junk" and "en-" do not resolve to en-US or
    // en, and a name with an @ part is refused.
    for (const char* unknown : {"xx-YY", "zz", "en-US-junk", "en-US@x", "not a culture", "en-"}) {
        EXPECT_EQ(Culture::Find(unknown), nullptr) << unknown;
    }
}

TEST(Culture, InvariantCulture) {
    const Culture& inv = Culture::Invariant();
    EXPECT_TRUE(inv.IsInvariant());
    EXPECT_EQ(inv.Name(), "");
    EXPECT_EQ(inv.DecimalSeparator(), ".");
    EXPECT_EQ(inv.GroupSeparator(), ",");
    EXPECT_EQ(inv.NegativeSign(), "-");
    EXPECT_EQ(inv.EnglishName(), "Invariant Language (Invariant Country)");
    // The empty name is a valid key for the invariant culture, not an unknown name, so it must not
    // give null.
    EXPECT_EQ(Culture::Find(""), &inv);
}

TEST(Culture, CurrentStartsAsEnUsAndRestartPutsItBack) {
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    {
        engine::LogCapture log;
        // A failed change returns false, logs both names and leaves the current culture as it was.
        EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
        EXPECT_TRUE(log.Contains("Culture: unknown culture \"xx-YY\", keeping \"de-DE\""));
    }
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_TRUE(Culture::Current().IsInvariant());
    // The reset starts from the invariant culture here, so en-US can only come from the reset
    // itself.
    engine::ProcessRegistry::ResetAll();
    EXPECT_EQ(Culture::Current().Name(), "en-US");
    EXPECT_EQ(&Culture::Current(), Culture::Find("en-US"));
}

TEST(Culture, FindByEnglishName) {
    struct Case {
        const char* english;
        const char* name;  // nullptr: none
    };
    const Case cases[] = {
        {"English", "en"},
        {"German", "de"},
        {"French", "fr"},
        {"English (United States)", "en-US"},
        {"Invariant Language (Invariant Country)", ""},
        {"ChineseSimplified", nullptr},
        {"Klingon", nullptr},
        {"english", nullptr},  // names match exactly
    };
    for (const Case& c : cases) {
        const Culture* found = Culture::FindByEnglishName(c.english);
        // A null name means that no culture may match. The empty string cannot stand for that,
        // since it is the invariant culture's own name.
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.english;
        } else {
            ASSERT_NE(found, nullptr) << c.english;
            EXPECT_EQ(found->Name(), c.name);
            EXPECT_EQ(found->EnglishName(), c.english);
        }
    }
}

TEST(Culture, SpecificCultureAddsTheLikelyRegion) {
    struct Case {
        const char* name;
        const char* specific;
    };
    // A language alone gains a region and keeps its script, as in zh-Hans to zh-Hans-CN. A name
    // that already has a region maps to itself, and so does the invariant culture.
    const Case cases[] = {
        {"en", "en-US"},           {"de", "de-DE"},    {"fr", "fr-FR"},    {"ja", "ja-JP"},
        {"zh-Hans", "zh-Hans-CN"}, {"en-GB", "en-GB"}, {"de-AT", "de-AT"}, {"", ""},
    };
    for (const Case& c : cases) {
        const Culture* culture = Culture::Find(c.name);
        ASSERT_NE(culture, nullptr) << c.name;
        const Culture& specific = culture->Specific();
        EXPECT_EQ(specific.Name(), c.specific) << c.name;
        EXPECT_EQ(&specific, Culture::Find(c.specific)) << "one object per culture";
        // Asking again changes nothing: a specific culture returns its own object.
        EXPECT_EQ(&specific.Specific(), &specific) << c.name;
    }
}
