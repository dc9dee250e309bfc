#pragma once
// The date-and-time texts kept in the save (quit time, start time, level-up time, daily
// rewards). They are written in the invariant form "MM/dd/yyyy HH:mm:ss" of the UTC time so a
// save reads back whatever the player's culture; readers first put ':' for '_' and '/' for '-'
// (older texts were made file-name safe that way) and then read leniently.

#include <string>
#include <string_view>

#include "engine/DateTime.h"

class SaveDateTime {
public:
    // The current UTC time (engine clock) as a save text.
    static std::string NowText();
    static std::string ToText(engine::DateTime utc);
    // False (out untouched) for an empty text or one that does not read as a date and time.
    static bool TryParse(std::string_view text, engine::DateTime& out);
};
