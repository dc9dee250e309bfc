/*
 * Turns UTC times into save texts and back, leaving the format itself to engine::DateTimeText.
 */
#include "save/SaveDateTime.h"

#include "engine/Clock.h"
#include "engine/DateTimeText.h"

std::string SaveDateTime::NowText() {
    return ToText(engine::Clock::UtcNow());
}

std::string SaveDateTime::ToText(engine::DateTime utc) {
    return engine::DateTimeText::Invariant(utc);
}

bool SaveDateTime::TryParse(std::string_view text, engine::DateTime& out) {
    if (text.empty()) return false;
    std::string normalised(text);
    // Both spellings end up the same: "01-31-2024 10_05_00" is parsed as "01/31/2024 10:05:00".
    for (char& c : normalised) {
        if (c == '_') {
            c = ':';
        } else if (c == '-') {
            c = '/';
        }
    }
    return engine::DateTimeText::TryParse(normalised, out);
}
