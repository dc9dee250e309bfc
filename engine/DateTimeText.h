#pragma once
// Date-and-time texts. Saved dates use the invariant form "MM/dd/yyyy HH:mm:ss" so a save always
// reads back whatever the player's culture; display texts use the culture's own patterns (ICU).

#include <string>
#include <string_view>

#include "engine/Culture.h"
#include "engine/DateTime.h"

namespace engine {

class DateTimeText {
public:
    // "12/23/2026 09:53:33".
    static std::string Invariant(DateTime t);

    // Reads what saves hold once readers have put ':' for '_' and '/' for '-':
    //   "M/d/yyyy H:mm[:ss[.fffffff]]" with an optional " AM"/" PM",
    //   "yyyy/M/d H:mm[:ss[.fffffff]]", a 'T' in place of the space, an optional trailing 'Z',
    //   surrounding white space, or a date alone (midnight). Dates and times that do not exist fail.
    static bool TryParse(std::string_view text, DateTime& out);

    // The culture's short date and long time ("12/23/2026 9:53:33 AM" in en-US).
    static std::string General(DateTime t, const Culture& culture = Culture::Current());
    // Reads the culture's general form back (what General writes); the whole text must match.
    // False (out untouched) otherwise. The invariant culture reads the invariant form.
    static bool TryParseGeneral(std::string_view text, DateTime& out,
                                const Culture& culture = Culture::Current());
    // The culture's short date with a four-digit year ("12/23/2026" in en-US, "23.12.2026" in de-DE).
    static std::string ShortDate(DateTime t, const Culture& culture = Culture::Current());
};

}  // namespace engine
