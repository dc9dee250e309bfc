#pragma once
// Picks the spreadsheet source a designer names: a file (.fods, .ods, .xlsx), a whole worksheet
// feed address, a spreadsheet id on the feed host of the settings, or, when nothing is named,
// the feed of the settings (ISLEOPOLIS_SHEETS_HOST, ISLEOPOLIS_SHEETS_ID).

#include <memory>
#include <string>
#include <string_view>

#include "platform/SpreadsheetSource.h"

namespace platform {

class SpreadsheetSources {
public:
    // None, with `error` saying why, for an address that is not a worksheet feed's.
    static std::unique_ptr<SpreadsheetSource> Open(std::string_view where, std::string& error);
};

}  // namespace platform
