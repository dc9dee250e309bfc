/*
 * Builds cultures from ICU data on demand and keeps them in one registry that the static methods
 * share. A name goes through Lookup, which turns it into an ICU id, checks that the locale is
 * installed and has ByIcuId build the culture or return the one already built. Lookups by name, by
 * English name and by likely region each remember their answers, so ICU is asked once per
 * question. The first use of the current culture, or the first change to it, also registers the
 * reset that restores the default.
 */
#include "engine/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "engine/Debug.h"
#include "engine/ProcessRegistry.h"

namespace engine {
namespace {

constexpr std::string_view kDefaultCulture = "en-US";

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

struct Culture::Registry {
    // Owns the cultures other than the invariant one. The unique_ptr keeps each at a fixed
    // address, which the raw pointers in the other maps rely on.
    std::map<std::string, std::unique_ptr<Culture>, std::less<>> byIcuId;
    std::map<std::string, const Culture*, std::less<>> byName;  // names as asked for, misses too
    std::map<std::string, const Culture*, std::less<>> byEnglishName;
    // Answers of Specific(), keyed by the culture that was asked.
    std::map<const Culture*, const Culture*> specific;
    std::unordered_set<std::string> installed;  // ICU ids, legacy aliases ("zh_CN") included
    Culture invariant;
    bool registered = false;

    Registry() {
        invariant.invariant_ = true;
        invariant.englishName_ = "Invariant Language (Invariant Country)";
        invariant.languageEnglishName_ = "Invariant Language";
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* all = uloc_openAvailableByType(ULOC_AVAILABLE_WITH_LEGACY_ALIASES, &status);
        // If ICU can't list its locales the set stays empty, and then the empty name is the only
        // one Lookup can resolve.
        if (U_SUCCESS(status)) {
            while (const char* id = uenum_next(all, nullptr, &status)) installed.emplace(id);
        }
        uenum_close(all);
    }

    // Never destroyed: formatters keep `const Culture&` in caches that may outlive statics.
    static Registry& Instance() {
        static Registry* r = new Registry();
        return *r;
    }

    // Returns the one culture for this id, building it on first use. It doesn't check that the
    // locale is installed, so callers pass ids that are in the set or come from ICU's own list.
    const Culture& ByIcuId(const std::string& id) {
        auto it = byIcuId.find(id);
        if (it != byIcuId.end()) return *it->second;
        std::unique_ptr<Culture> c(new Culture());
        c->icuLocaleId_ = id;
        char tag[ULOC_FULLNAME_CAPACITY];
        UErrorCode status = U_ZERO_ERROR;
        int32_t n = uloc_toLanguageTag(id.c_str(), tag, sizeof tag, true, &status);
        // An id that has no language tag serves as the name itself.
        c->name_ = U_SUCCESS(status) ? std::string(tag, static_cast<size_t>(n)) : id;

        icu::Locale locale(id.c_str());
        icu::UnicodeString text;
        c->englishName_ = ToUtf8(locale.getDisplayName(icu::Locale::getEnglish(), text));
        text.remove();
        c->languageEnglishName_ = ToUtf8(locale.getDisplayLanguage(icu::Locale::getEnglish(), text));

        // Our number texts always use the digits 0-9, so take the symbols that go with them.
        status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(icu::Locale((id + "@numbers=latn").c_str()), status);
        // On failure the culture keeps its default symbols ".", "," and "-".
        if (U_SUCCESS(status)) {
            using S = icu::DecimalFormatSymbols;
            c->decimalSeparator_ = ToUtf8(symbols.getConstSymbol(S::kDecimalSeparatorSymbol));
            c->groupSeparator_ = ToUtf8(symbols.getConstSymbol(S::kGroupingSeparatorSymbol));
            c->negativeSign_ = ToUtf8(symbols.getConstSymbol(S::kMinusSignSymbol));
        }
        // German, for example, writes "," for decimals and "." for groups, so it doesn't qualify.
        c->asciiSymbols_ =
            c->decimalSeparator_ == "." && c->groupSeparator_ == "," && c->negativeSign_ == "-";
        // Taken before the move empties c; the object itself stays where it is.
        const Culture& ref = *c;
        byIcuId.emplace(id, std::move(c));
        return ref;
    }

    // Resolves a culture name, or gives nullptr when no installed locale matches. "de_DE" becomes
    // the tag "de-DE", which ICU turns into the id "de_DE", and that id must be in the installed
    // set.
    const Culture* Lookup(std::string_view name) {
        auto hit = byName.find(name);
        if (hit != byName.end()) return hit->second;
        const Culture* found = nullptr;
        if (name.empty()) {
            found = &invariant;
        } else {
            std::string tag(name);
            // Language tags separate their parts with hyphens, so names written with underscores
            // are accepted too.
            for (char& ch : tag) {
                if (ch == '_') ch = '-';
            }
            char id[ULOC_FULLNAME_CAPACITY];
            int32_t parsed = 0;
            UErrorCode status = U_ZERO_ERROR;
            int32_t n = uloc_forLanguageTag(tag.c_str(), id, sizeof id, &parsed, &status);
            std::string icuId = U_SUCCESS(status) ? std::string(id, static_cast<size_t>(n)) : std::string();
            // The whole name must be a tag of an installed locale (no keywords, no trailing junk).
            if (U_SUCCESS(status) && parsed == static_cast<int32_t>(tag.size()) && !icuId.empty() &&
                icuId.find('@') == std::string::npos && installed.count(icuId) > 0) {
                found = &ByIcuId(icuId);
            }
        }
        // The key is the name exactly as asked, so "en-US" and "en_US" are two entries that point
        // to the same culture. A miss is stored as nullptr and isn't parsed again.
        byName.emplace(std::string(name), found);
        return found;
    }

    // Registers the reset once. The reset calls SetCurrent, which comes back here, and the flag
    // makes that a no-op.
    void RegisterReset() {
        if (registered) return;
        registered = true;
        ProcessRegistry::Register("Culture.Current", [] { Culture::SetCurrent(kDefaultCulture); });
    }
};

const Culture& Culture::InitCurrent() {
    Registry& r = Registry::Instance();
    r.RegisterReset();
    const Culture* c = r.Lookup(kDefaultCulture);
    // Without the default locale in ICU the invariant culture takes its place, so Current() has a
    // culture to return.
    current_ = c ? c : &r.invariant;
    return *current_;
}

bool Culture::SetCurrent(std::string_view name) {
    Registry& r = Registry::Instance();
    r.RegisterReset();
    const Culture* c = r.Lookup(name);
    if (!c) {
        // Current() sets up the default here if no culture was chosen before this failed call.
        Debug::Log("Culture: unknown culture \"" + std::string(name) + "\", keeping \"" + Current().Name() +
                   "\"");
        return false;
    }
    current_ = c;
    return true;
}

void Culture::SetCurrent(const Culture& culture) {
    Registry::Instance().RegisterReset();
    // Only the address is kept, which works because cultures can't be copied and live as long as
    // the registry.
    current_ = &culture;
}

const Culture& Culture::Invariant() {
    return Registry::Instance().invariant;
}

const Culture* Culture::Find(std::string_view name) {
    return Registry::Instance().Lookup(name);
}

// Compares the name with each locale's English display name until one equals it. The match is
// exact, including case, and a miss walks the whole list, so misses are remembered as well.
const Culture* Culture::FindByEnglishName(std::string_view englishName) {
    Registry& r = Registry::Instance();
    auto hit = r.byEnglishName.find(englishName);
    if (hit != r.byEnglishName.end()) return hit->second;

    const Culture* found = nullptr;
    // The invariant culture isn't among ICU's locales, so it is tested separately.
    if (englishName == r.invariant.EnglishName()) {
        found = &r.invariant;
    } else {
        // Only the display name is worked out per locale; the culture itself is built for the match.
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* all = uloc_openAvailableByType(ULOC_AVAILABLE_DEFAULT, &status);
        icu::UnicodeString text;
        while (U_SUCCESS(status) && !found) {
            const char* id = uenum_next(all, nullptr, &status);
            if (!id) break;
            text.remove();
            if (ToUtf8(icu::Locale(id).getDisplayName(icu::Locale::getEnglish(), text)) == englishName) {
                found = &r.ByIcuId(id);
            }
        }
        uenum_close(all);
    }
    r.byEnglishName.emplace(std::string(englishName), found);
    return found;
}

const Culture& Culture::Specific() const {
    if (invariant_) return *this;
    Registry& r = Registry::Instance();
    auto hit = r.specific.find(this);
    if (hit != r.specific.end()) return *hit->second;

    // Every path that finds no better culture falls back to this one.
    const Culture* found = this;
    char region[ULOC_COUNTRY_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getCountry(icuLocaleId_.c_str(), region, sizeof region, &status);
    // An id that already names a region skips the search.
    if (U_SUCCESS(status) && region[0] == '\0') {
        char likely[ULOC_FULLNAME_CAPACITY];
        status = U_ZERO_ERROR;
        // Fills in the likely script and region: "en" gives "en_Latn_US", from which only the
        // region "US" is used.
        uloc_addLikelySubtags(icuLocaleId_.c_str(), likely, sizeof likely, &status);
        if (U_SUCCESS(status)) {
            char script[ULOC_SCRIPT_CAPACITY];
            UErrorCode s1 = U_ZERO_ERROR, s2 = U_ZERO_ERROR;
            // Read from the original id, not the likely one, to learn whether this culture names a
            // script itself.
            uloc_getScript(icuLocaleId_.c_str(), script, sizeof script, &s1);
            uloc_getCountry(likely, region, sizeof region, &s2);
            if (U_SUCCESS(s1) && U_SUCCESS(s2) && region[0] != '\0') {
                // The language (and the script only if this culture names one) with the region:
                // "en" becomes "en_US" rather than "en_Latn_US".
                std::string id = icuLocaleId_;
                // With no script named, only the language is kept. "zh_Hans" does name one, so it
                // stays whole and becomes "zh_Hans_CN".
                if (script[0] == '\0') id = id.substr(0, id.find('_'));
                id += "_";
                id += region;
                if (r.installed.count(id) > 0) found = &r.ByIcuId(id);
            }
        }
    }
    r.specific.emplace(this, found);
    return *found;
}

}  // namespace engine
