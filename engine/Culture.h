#pragma once
// A named culture ("en-US", "de-DE", ... and the invariant culture) with the number symbols
// the game's texts need, read once from ICU. Cultures are created on first use and live for
// the process, so a `const Culture&` never dangles and the current culture is a pointer read.
//
// The current culture starts as "en-US" (not the machine's locale, so runs are reproducible)
// and a process restart puts it back.

#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    // The culture texts are written in for this process.
    static const Culture& Current() {
        const Culture* c = current_;
        return c ? *c : InitCurrent();
    }
    // Unknown name: logs a line, keeps the current culture and returns false. "" is the invariant culture.
    static bool SetCurrent(std::string_view name);
    static void SetCurrent(const Culture& culture);

    static const Culture& Invariant();
    // An installed culture by its name ("en-US", "de-de", "fr"); nullptr when there is none.
    static const Culture* Find(std::string_view name);
    // The first installed culture (in name order) whose English name equals `englishName`
    // ("English" gives "en", "German" gives "de"); nullptr when none does.
    static const Culture* FindByEnglishName(std::string_view englishName);

    // The culture of this one's language in its most likely region, as money texts need one
    // ("en" gives "en-US", "de" gives "de-DE", "zh-Hans" gives "zh-Hans-CN"). A culture that
    // names a region, the invariant culture and one whose region is not installed give themselves.
    const Culture& Specific() const;

    const std::string& Name() const { return name_; }                // "en-US"; "" for the invariant culture
    const std::string& IcuLocaleId() const { return icuLocaleId_; }  // "en_US"; "" for the invariant culture
    const std::string& EnglishName() const { return englishName_; }  // "English (United States)"
    const std::string& LanguageEnglishName() const { return languageEnglishName_; }  // "English"
    // UTF-8 symbols for texts written with the Latin digits 0-9.
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    const std::string& GroupSeparator() const { return groupSeparator_; }
    const std::string& NegativeSign() const { return negativeSign_; }
    bool IsInvariant() const { return invariant_; }
    // True when the symbols are the plain ASCII ".", "," and "-" (the formatters' fast path).
    bool HasAsciiSymbols() const { return asciiSymbols_; }

private:
    struct Registry;
    Culture() = default;
    static const Culture& InitCurrent();

    std::string name_;
    std::string icuLocaleId_;
    std::string englishName_;
    std::string languageEnglishName_;
    std::string decimalSeparator_ = ".";
    std::string groupSeparator_ = ",";
    std::string negativeSign_ = "-";
    bool invariant_ = false;
    bool asciiSymbols_ = true;

    static inline const Culture* current_ = nullptr;
};

}  // namespace engine
